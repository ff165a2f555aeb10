// The list of a version's assets, "project.manifest", and the checks that an update rests on.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Manifest {
  static constexpr const char* kFileName = "project.manifest";
  static constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

  struct Asset {
    std::size_t size = 0;
    std::string sha256;

    friend bool operator==(const Asset&, const Asset&) = default;
    bool matches(std::string_view content) const;
  };

  std::string version;
  std::string packageUrl;
  std::string remoteManifestUrl;
  std::map<std::string, Asset> assets;  ///< By their paths within the "res" folder.
};

/// Nothing unless the whole text is sound: every asset is a data file that stays inside the folder and has
/// a sane size and a checksum.
std::optional<Manifest> parseManifest(std::string_view text);

/// Compares dotted numbers, so that "1.10" is newer than "1.9" and "1.0" no newer than "1".
bool isNewerVersion(std::string_view version, std::string_view than);

/// In lower-case hexadecimal digits.
std::string sha256(std::string_view content);

}  // namespace platform
