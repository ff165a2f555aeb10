// Fetches a newer version's manifest and the files that it changes, checks each and the set as a whole, and
// then switches over. The checks run on a work queue where there is one, so that no frame waits for them.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Names.h"
#include "engine/ports/AssetStore.h"
#include "engine/ports/HttpClient.h"
#include "platform/assets/AssetFolders.h"
#include "platform/assets/CheckJobs.h"
#include "platform/system/FolderLock.h"

namespace platform {

class FetchedFile;
class UpdatedSet;
class WorkQueue;

class HttpAssetUpdater final : public engine::AssetUpdater {
public:
  /// Without `checkers`, the checks are done at once, on the caller's thread.
  HttpAssetUpdater(AssetFolders& folders, engine::HttpClient& http, std::string baseUrl,
                   std::vector<engine::TableColumn> tableNames, WorkQueue* checkers = nullptr);
  ~HttpAssetUpdater() override;

  bool isLocalManifestLoaded() const override { return local_.has_value(); }
  std::string localVersion() const override { return local_ ? local_->version : ""; }
  void update(Listener listener) override;
  void poll() override;

private:
  using Code = engine::UpdateEvent::Code;

  struct Tally {
    std::size_t done = 0;
    std::size_t total = 0;

    float percent() const;
  };

  struct Attempt {
    std::string manifestText;
    Manifest manifest;
    std::map<std::string, Manifest::Asset> installed;
    std::filesystem::path folder;
    std::optional<FolderLock> lock;
    std::deque<std::string> missing;   ///< To be fetched.
    std::vector<std::string> changed;  ///< What differs from the installed files, fetched or at hand.
    int downloading = 0;
    /// Files that are being put in place: fetched ones checked against the manifest and written, and those
    /// that may be at hand looked for.
    int storing = 0;
    bool failed = false;
    std::shared_ptr<FileStores> stores;
    std::shared_ptr<CheckRound> checks;  ///< Shared with the jobs, which may outlast the attempt.
    CheckRound::Count counted;           ///< What the tallies hold of the checks.
    void (HttpAssetUpdater::*then)() = nullptr;
    Tally files;
    Tally bytes;
  };

  void fetch(engine::HttpRequest request, std::function<void(engine::HttpResponse)> onResponse);
  void onManifest(engine::HttpResponse response);
  void listMissingFiles();
  void proceed();
  void download(const std::string& path);
  void onFile(const std::string& path, std::shared_ptr<FetchedFile> file, engine::HttpResponse response);
  bool takeStores();
  void switchOver();
  void checkChangedFiles();
  void checkNames();
  UpdatedSet updatedSet() const;
  void startChecks(std::vector<CheckJob> jobs, void (HttpAssetUpdater::*then)());
  void takeChecks();
  void fail(const std::string& path, std::string message, const engine::HttpResponse& response = {});
  void report(engine::UpdateEvent event);
  void end(engine::UpdateEvent event);
  void deliverEvents();

  AssetFolders& folders_;
  engine::HttpClient& http_;
  std::string baseUrl_;
  WorkQueue* checkers_;
  std::vector<engine::TableColumn> tableNames_;
  std::optional<Manifest> local_;
  std::unique_ptr<Attempt> attempt_;
  /// Events wait until a step is complete, because the listener may destroy the updater.
  std::vector<engine::UpdateEvent> events_;
  Listener listener_;
  std::shared_ptr<void> alive_ = std::make_shared<bool>();
};

}  // namespace platform
