// The installed assets and the updates that lie over them, as they are kept on disk:
//
//   versions/NAME/   an update's manifest, and those of its files that differ from the installed ones
//   current          the NAME in use; replacing this one file is what switches over
//   set-aside        the NAMEs that the game could not be built from, one a line
//
// NAME is a checksum of the installed manifest and the update's. So an interrupted download is found
// again, and an update is dropped once other assets are installed than those it was made to lie over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assets/Manifest.h"

namespace platform {

class AssetFolders {
public:
  /// Without an update folder, the installed assets are all there can be.
  AssetFolders(std::filesystem::path installed, std::filesystem::path updates);

  std::vector<std::filesystem::path> roots() const;
  std::optional<Manifest> installedManifest() const;
  std::optional<Manifest> currentManifest() const;

  /// To be locked by whoever calls the three below; empty without an update folder.
  std::filesystem::path versionsFolder() const;
  /// Where the update with this manifest is put together.
  std::filesystem::path folderFor(std::string_view manifestText) const;
  void removeVersionsBut(const std::filesystem::path& kept) const;
  /// Puts the update to use, once all its files are in its folder.
  std::error_code switchTo(std::string_view manifestText);
  /// Goes back to the installed assets. The update's folder stays, so that its files are at hand when it is
  /// taken again. An update whose files are as it gave them is recorded, since it would fail again as it is;
  /// one that has been damaged since may be taken again. False if no update was in use.
  bool setAside();
  /// Whether the update to be put together in this folder is one that has been set aside whole.
  bool wasSetAside(const std::filesystem::path& folder) const;

private:
  std::optional<std::filesystem::path> findCurrent() const;
  bool isWhole(const std::filesystem::path& folder) const;

  std::filesystem::path installed_;
  std::filesystem::path updates_;
  std::optional<std::filesystem::path> current_;
};

}  // namespace platform
