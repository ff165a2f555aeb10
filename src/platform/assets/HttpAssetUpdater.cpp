#include "platform/assets/HttpAssetUpdater.h"

#include <cctype>
#include <utility>

#include <fmt/core.h>

#include "platform/assets/FetchedFile.h"
#include "platform/assets/UpdatedSet.h"
#include "platform/system/Files.h"
#include "platform/system/Heap.h"

namespace platform {
namespace {

constexpr std::string_view kDefaultManifestUrl = "assets/project.manifest";
constexpr std::string_view kDefaultPackageUrl = "assets/";
constexpr int kParallelDownloads = 4;
constexpr int kOk = 200;
/// A download gets the usual time, and on top of it as long as its size takes on a slow line...
constexpr std::size_t kSlowBytesPerMillisecond = 16;
/// ...unless it stops coming. The speed is that of the last few seconds, so a file that stops after a burst
/// ends some 15 s later, and the player has the retry panel soon and not after an hour.
constexpr int kStallSeconds = 10;
/// Room for a server's error page, so that the status is reported even when the file itself is tiny.
constexpr std::size_t kErrorPageBytes = 64 << 10;

std::string resolve(const std::string& base, std::string_view address, std::string_view fallback) {
  if (address.empty()) address = fallback;
  if (address.find("://") != std::string_view::npos) return std::string(address);
  if (address.starts_with('/')) return base.substr(0, base.find('/', base.find("://") + 3)).append(address);
  return std::string(base).append(base.ends_with('/') ? "" : "/").append(address);
}

std::string percentEncoded(std::string_view path) {
  std::string encoded;
  for (const unsigned char c : path) {
    const bool plain = (c < 0x80 && std::isalnum(c)) || c == '/' || c == '.' || c == '-' || c == '_';
    encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return encoded;
}

std::string describeFailure(const engine::HttpResponse& response) {
  return response.status == 0 ? response.error : fmt::format("HTTP status {}", response.status);
}

bool isOfItsSize(const std::filesystem::path& file, const Manifest::Asset& asset) {
  std::error_code error;
  return std::filesystem::file_size(file, error) == asset.size && !error;
}

/// An interrupted attempt may have fetched the file already, or the update in use may hold it. `inUse` is
/// empty where there is none.
bool isAtHand(const std::filesystem::path& target, const std::filesystem::path& inUse,
              const Manifest::Asset& asset) {
  if (isOfItsSize(target, asset) && sha256OfFile(target) == asset.sha256) return true;
  return isOfItsSize(inUse, asset) && copyIfItIs(inUse, target, asset);
}

}  // namespace

float HttpAssetUpdater::Tally::percent() const {
  return total == 0 ? 0 : static_cast<float>(100.0 * static_cast<double>(done) / static_cast<double>(total));
}

HttpAssetUpdater::HttpAssetUpdater(AssetFolders& folders, engine::HttpClient& http, std::string baseUrl,
                                   std::vector<engine::TableColumn> tableNames, WorkQueue* checkers)
    : folders_(folders),
      http_(http),
      baseUrl_(std::move(baseUrl)),
      checkers_(checkers),
      tableNames_(std::move(tableNames)),
      local_(folders.currentManifest()) {}

// The checks under way have nothing left to tell.
HttpAssetUpdater::~HttpAssetUpdater() {
  if (!attempt_) return;
  if (attempt_->stores) attempt_->stores->abandon();
  if (attempt_->checks) attempt_->checks->abandon();
}

void HttpAssetUpdater::update(Listener listener) {
  if (attempt_) return;
  listener_ = std::move(listener);
  attempt_ = std::make_unique<Attempt>();
  if (!local_) {
    end({.code = Code::NoLocalManifest});
    return deliverEvents();
  }
  fetch({.url = resolve(baseUrl_, local_->remoteManifestUrl, kDefaultManifestUrl)},
        [this](engine::HttpResponse response) { onManifest(std::move(response)); });
}

void HttpAssetUpdater::fetch(engine::HttpRequest request,
                             std::function<void(engine::HttpResponse)> onResponse) {
  http_.send(std::move(request), [this, alive = std::weak_ptr(alive_),
                                  handle = std::move(onResponse)](engine::HttpResponse response) {
    if (alive.expired()) return;
    handle(std::move(response));
    deliverEvents();
  });
}

void HttpAssetUpdater::onManifest(engine::HttpResponse response) {
  if (response.status != kOk) {
    return end({.code = Code::ManifestDownloadFailed,
                .message = describeFailure(response),
                .transportError = response.errorCode,
                .httpStatus = response.status});
  }
  std::string why;
  auto manifest = parseManifest(response.body, &why);
  if (!manifest) return end({.code = Code::ManifestParseFailed, .message = std::move(why)});
  if (!isNewerVersion(manifest->version, local_->version)) return end({.code = Code::AlreadyUpToDate});

  // Taken again as it is, it would only be set aside again at the next start.
  if (folders_.wasSetAside(folders_.folderFor(response.body)))
    return end({.code = Code::SetAside, .message = manifest->version});
  // It would take up the disk, and the checks that many files of it would take the memory.
  if (manifest->totalBytes() > Manifest::kMaxTotalBytes) {
    fail(Manifest::kFileName, fmt::format("the update holds {} MiB, more than the {} MiB that one may",
                                          manifest->totalBytes() >> 20, Manifest::kMaxTotalBytes >> 20));
    return end({.code = Code::UpdateFailed});
  }

  report({.code = Code::NewVersionFound});
  attempt_->manifest = std::move(*manifest);
  attempt_->manifestText = std::move(response.body);
  attempt_->folder = folders_.folderFor(attempt_->manifestText);
  attempt_->stores = std::make_shared<FileStores>();
  if (const auto error =
          attempt_->lock.emplace(folders_.versionsFolder(), FolderLock::IfTaken::Fail).error()) {
    fail(Manifest::kFileName, "the update folder cannot be used: " + error.message());
  } else {
    folders_.removeVersionsBut(attempt_->folder);
    listMissingFiles();
  }
  proceed();
}

// Each file to fetch or find at hand counts once on the progress bar, and each check once more. Only a file
// of the right size is looked for at hand, and that is the work queue's: a retry may find hundreds of
// megabytes to hash.
void HttpAssetUpdater::listMissingFiles() {
  attempt_->installed = folders_.installedManifest().value_or(Manifest{}).assets;
  const auto& installed = attempt_->installed;
  // The installed files are not what changed, so only an update in use may hold a file at hand.
  const std::vector<std::filesystem::path> roots = folders_.roots();
  const std::filesystem::path inUseUpdate = roots.size() > 1 ? roots.front() : std::filesystem::path();
  for (const auto& [path, asset] : installed) {
    if (UpdatedSet::namesOthers(path) && !attempt_->manifest.assets.contains(path)) {
      attempt_->files.total += 1;
      attempt_->bytes.total += asset.size;
    }
  }
  for (const auto& [path, asset] : attempt_->manifest.assets) {
    if (UpdatedSet::namesOthers(path)) {
      attempt_->files.total += 1;
      attempt_->bytes.total += asset.size;
    }
    const auto original = installed.find(path);
    if (original != installed.end() && original->second == asset) continue;
    attempt_->changed.push_back(path);
    attempt_->files.total += 2;
    attempt_->bytes.total += 2 * asset.size;
    const auto target = attempt_->folder / path;
    const auto inUse = inUseUpdate.empty() ? inUseUpdate : inUseUpdate / path;
    if (!isOfItsSize(target, asset) && !isOfItsSize(inUse, asset)) {
      attempt_->missing.push_back(path);
      continue;
    }
    ++attempt_->storing;
    FileStores::post(attempt_->stores, checkers_, path, std::nullopt,
                     [path = path, target, inUse, asset = asset]() -> std::optional<CheckFailure> {
                       if (isAtHand(target, inUse, asset)) return std::nullopt;
                       return CheckFailure{path, "not at hand"};
                     });
  }
  if (!checkers_) takeStores();
}

// After a failure nothing more is started: the player's retry takes up from there.
void HttpAssetUpdater::proceed() {
  Attempt& attempt = *attempt_;
  while (!attempt.failed && !attempt.missing.empty() && attempt.downloading < kParallelDownloads) {
    download(attempt.missing.front());
    attempt.missing.pop_front();
  }
  if (attempt.downloading > 0 || attempt.storing > 0) return;
  if (attempt.failed) return end({.code = Code::UpdateFailed});
  checkChangedFiles();
}

void HttpAssetUpdater::download(const std::string& path) {
  std::string package = resolve(baseUrl_, attempt_->manifest.packageUrl, kDefaultPackageUrl);
  if (!package.ends_with('/')) package += '/';
  const std::size_t size = attempt_->manifest.assets.at(path).size;
  auto file = std::make_shared<FetchedFile>(attempt_->folder / path);
  engine::HttpRequest request{.url = package + percentEncoded(path),
                              .maxReplyBytes = size + kErrorPageBytes,
                              .receiveBody = [file](std::string_view piece) { return file->take(piece); }};
  request.timeoutMilliseconds += static_cast<int>(size / kSlowBytesPerMillisecond);
  request.stallSeconds = kStallSeconds;
  ++attempt_->downloading;
  // The draft goes with the last hold on the file, which must not outlast the failure that it may bring.
  fetch(std::move(request), [this, path, file = std::move(file)](engine::HttpResponse response) mutable {
    --attempt_->downloading;
    onFile(path, std::move(file), std::move(response));
    proceed();
  });
}

// The file is on the disk but for its name. Syncing it, which waits for the disk, is the work queue's.
void HttpAssetUpdater::onFile(const std::string& path, std::shared_ptr<FetchedFile> file,
                              engine::HttpResponse response) {
  if (response.status != kOk) {
    if (const auto error = file->error()) response.error = error.message();
    return fail(path, describeFailure(response), response);
  }
  ++attempt_->storing;
  FileStores::post(attempt_->stores, checkers_, path, response.status,
                   [path, file = std::move(file),
                    asset = attempt_->manifest.assets.at(path)]() -> std::optional<CheckFailure> {
                     if (auto failure = file->finish(asset)) return CheckFailure{path, std::move(*failure)};
                     return std::nullopt;
                   });
  if (!checkers_) takeStores();
}

/// True if any were done since it was last asked.
bool HttpAssetUpdater::takeStores() {
  std::vector<FileStores::Done> done = attempt_->stores->take();
  for (FileStores::Done& file : done) {
    --attempt_->storing;
    const bool fetched = file.httpStatus.has_value();
    if (file.failure && !fetched) {
      attempt_->missing.push_back(file.path);
      continue;
    }
    if (file.failure) {
      engine::HttpResponse response;
      response.status = *file.httpStatus;
      fail(file.path, std::move(file.failure->message), response);
      continue;
    }
    attempt_->files.done += 1;
    attempt_->bytes.done += attempt_->manifest.assets.at(file.path).size;
    if (fetched) report({.code = Code::AssetUpdated, .assetId = file.path});
    report({.code = Code::Progress});
  }
  return !done.empty();
}

// Each file must load as the game will load it, or the update would leave the game unable to start.
void HttpAssetUpdater::checkChangedFiles() {
  startChecks(updatedSet().loadChecks(attempt_->changed), &HttpAssetUpdater::checkNames);
}

// Every name that the set gives must be found in it as it will stand, or the game would start with pieces
// missing and no update on offer to mend it.
void HttpAssetUpdater::checkNames() {
  startChecks(updatedSet().nameChecks(), &HttpAssetUpdater::switchOver);
}

UpdatedSet HttpAssetUpdater::updatedSet() const {
  std::map<std::string, std::size_t> sizes;
  for (const auto& [path, asset] : attempt_->installed) sizes[path] = asset.size;
  for (const auto& [path, asset] : attempt_->manifest.assets) sizes[path] = asset.size;
  return {attempt_->folder, folders_.roots().back(), std::move(sizes), tableNames_};
}

void HttpAssetUpdater::switchOver() {
  if (const auto error = folders_.switchTo(attempt_->manifestText)) {
    fail(Manifest::kFileName, error.message());
    return end({.code = Code::UpdateFailed});
  }
  local_ = std::move(attempt_->manifest);
  attempt_->files = attempt_->bytes = {1, 1};  // Complete, even if there was nothing to fetch.
  end({.code = Code::Finished});
}

void HttpAssetUpdater::startChecks(std::vector<CheckJob> jobs, void (HttpAssetUpdater::*then)()) {
  attempt_->counted = {};
  attempt_->then = then;
  attempt_->checks = CheckRound::start(std::move(jobs), checkers_);
  takeChecks();
}

void HttpAssetUpdater::poll() {
  if (attempt_ && attempt_->stores && takeStores()) proceed();
  if (attempt_ && attempt_->checks) takeChecks();
  deliverEvents();
}

void HttpAssetUpdater::takeChecks() {
  const std::shared_ptr<CheckRound> checks = attempt_->checks;
  const CheckRound::Count done = checks->done();
  CheckRound::Count& counted = attempt_->counted;
  if (done.jobs > counted.jobs) {
    attempt_->files.done += done.jobs - counted.jobs;
    attempt_->bytes.done += done.bytes - counted.bytes;
    counted = done;
    report({.code = Code::Progress});
  }
  if (!checks->isComplete()) return;

  attempt_->checks.reset();
  // The checks of large files leave the heap large, and it does not shrink by itself.
  returnFreeMemory();
  if (const auto failure = checks->firstFailure()) {
    fail(failure->path, failure->message);
    return end({.code = Code::UpdateFailed});
  }
  (this->*attempt_->then)();
}

void HttpAssetUpdater::fail(const std::string& path, std::string message,
                            const engine::HttpResponse& response) {
  attempt_->failed = true;
  report({.code = Code::UpdateError,
          .assetId = path,
          .message = std::move(message),
          .transportError = response.errorCode,
          .httpStatus = response.status});
}

void HttpAssetUpdater::report(engine::UpdateEvent event) {
  event.percentByFile = attempt_->files.percent();
  event.percent = attempt_->bytes.percent();
  events_.push_back(std::move(event));
}

void HttpAssetUpdater::end(engine::UpdateEvent event) {
  report(std::move(event));
  attempt_.reset();
}

void HttpAssetUpdater::deliverEvents() {
  const std::weak_ptr alive = alive_;
  const Listener listener = listener_;
  for (const auto& event : std::exchange(events_, {})) {
    if (!alive.expired()) listener(event);
  }
}

}  // namespace platform
