// The port to the game's resource folders and to the updater that brings them up to date.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct UpdateEvent {
  enum class Code {
    AlreadyUpToDate,
    NewVersionFound,
    Progress,
    AssetUpdated,
    Finished,
    NoLocalManifest,
    ManifestDownloadFailed,
    ManifestParseFailed,
    UpdateError,   ///< One file failed.
    UpdateFailed,  ///< The update has ended with files missing; the old assets stay in use.
    /// The game could not be built from this very update before, so it is not taken again; `message` is its
    /// version.
    SetAside,
  };

  Code code = Code::Progress;
  float percentByFile = 0;
  float percent = 0;  ///< By bytes.
  std::string assetId;
  std::string message;
  int transportError = 0;
  int httpStatus = 0;
};

/// One attempt at an update. Destroying it, which its listener may do, ends the events.
class AssetUpdater {
public:
  using Listener = std::function<void(const UpdateEvent&)>;
  virtual ~AssetUpdater() = default;

  virtual bool isLocalManifestLoaded() const = 0;
  virtual std::string localVersion() const = 0;
  /// Starts the update, unless one is under way.
  virtual void update(Listener listener) = 0;
  /// Takes in the checks that other threads have done, and reports them; to be called at every frame while
  /// an update is under way.
  virtual void poll() {}
};

class AssetStore {
public:
  virtual ~AssetStore() = default;

  /// The "res" folders in search order: the last finished update, if any, then the installed one.
  virtual std::vector<std::filesystem::path> roots() const = 0;
  virtual std::unique_ptr<AssetUpdater> createUpdater() = 0;
  /// Leaves the installed folder alone in use from the next start, as when the game cannot be built from the
  /// update. An updater refuses that update unless it has been damaged since it was taken. False if there
  /// was none to set aside.
  virtual bool setAsideUpdate() = 0;
};

}  // namespace engine
