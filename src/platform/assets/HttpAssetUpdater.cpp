#include "platform/assets/HttpAssetUpdater.h"

#include <cctype>
#include <mutex>
#include <set>
#include <utility>

#include <fmt/core.h>

#include "engine/assets/Names.h"
#include "platform/system/Files.h"
#include "platform/system/WorkQueue.h"
#include "platform/video/Image.h"
#include "platform/video/Typesetter.h"

namespace platform {
namespace {

constexpr std::string_view kDefaultManifestUrl = "assets/project.manifest";
constexpr std::string_view kDefaultPackageUrl = "assets/";
constexpr int kParallelDownloads = 4;
constexpr int kOk = 200;
/// A download gets the usual time, and on top of it as long as its size takes on a slow line.
constexpr std::size_t kSlowBytesPerMillisecond = 16;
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

constexpr int kProbeFontSize = 16;

std::string_view nameOf(engine::AssetKind kind) {
  using enum engine::AssetKind;
  switch (kind) {
    case Layout: return "a layout";
    case Table: return "a table";
    case FrameIndex: return "a frame index";
    case SpriteSheet: return "a sprite sheet";
    case ParticleEffect: return "a particle effect";
    case BitmapFont: return "a bitmap font";
    case Picture: return "a picture";
    case TrueTypeFont: return "a TrueType font";
    case Sound: return "a sound";
    case Other: break;
  }
  return "what its name says";
}

std::string describeFailure(const engine::HttpResponse& response) {
  return response.status == 0 ? response.error : fmt::format("HTTP status {}", response.status);
}

/// The files whose names are checked: layouts, tables and the frame index, sheets and effects, and fonts.
bool namesOthers(std::string_view path) {
  return path.ends_with(".json") || path.ends_with(".plist") || path.ends_with(".fnt");
}

bool loads(const std::filesystem::path& file, engine::AssetKind kind) {
  switch (kind) {
    case engine::AssetKind::Picture: return decodeImage(file).has_value();
    case engine::AssetKind::TrueTypeFont:
      return Typesetter().set({.font = file, .size = kProbeFontSize, .text = "Spinhall"}).has_value();
    default: return engine::readsAs(kind, readFile(file).value_or(""));
  }
}

/// Made by the first check that needs it, on whichever thread that runs.
class SharedNameCheck {
public:
  SharedNameCheck(std::vector<std::filesystem::path> roots, std::vector<std::string> files)
      : roots_(std::move(roots)), files_(std::move(files)) {}

  const engine::NameCheck& get() {
    std::call_once(made_, [this] { check_.emplace(roots_, files_); });
    return *check_;
  }

private:
  std::vector<std::filesystem::path> roots_;
  std::vector<std::string> files_;
  std::once_flag made_;
  std::optional<engine::NameCheck> check_;
};

}  // namespace

struct HttpAssetUpdater::CheckJob {
  struct Failure {
    std::string path;
    std::string message;
  };

  std::size_t bytes = 0;  ///< Of the file that it checks, for the progress bar.
  std::function<std::optional<Failure>()> check;
};

/// The checks of one step, done by the work queue, and what they have found so far.
struct HttpAssetUpdater::Checks {
  using Failure = CheckJob::Failure;
  using Job = CheckJob;

  std::mutex mutex;
  std::vector<std::optional<Failure>> verdicts;
  struct Count {
    std::size_t jobs = 0;
    std::size_t bytes = 0;
  };
  Count done;
  bool abandoned = false;
  Count counted;  ///< What the updater's tallies hold of it; only the updater's thread uses it.
  void (HttpAssetUpdater::*then)() = nullptr;

  void run(std::size_t index, const Job& job) {
    {
      const std::scoped_lock lock(mutex);
      if (abandoned) return;
    }
    auto verdict = job.check();
    const std::scoped_lock lock(mutex);
    verdicts[index] = std::move(verdict);
    done.jobs += 1;
    done.bytes += job.bytes;
  }
};

/// The fetched files that are checked against the manifest and written beside the frames, and what came of
/// those that are done.
struct HttpAssetUpdater::Stores {
  struct Done {
    std::string path;
    std::optional<CheckJob::Failure> failure;
    int httpStatus = 0;
  };

  std::mutex mutex;
  std::vector<Done> done;
  bool abandoned = false;
};

float HttpAssetUpdater::Tally::percent() const {
  return total == 0 ? 0 : static_cast<float>(100.0 * static_cast<double>(done) / static_cast<double>(total));
}

HttpAssetUpdater::HttpAssetUpdater(AssetFolders& folders, engine::HttpClient& http, std::string baseUrl,
                                   WorkQueue* checkers)
    : folders_(folders),
      http_(http),
      baseUrl_(std::move(baseUrl)),
      checkers_(checkers),
      local_(folders.currentManifest()) {}

// The checks under way have nothing left to tell.
HttpAssetUpdater::~HttpAssetUpdater() {
  if (!attempt_) return;
  if (const auto& stores = attempt_->stores) {
    const std::scoped_lock lock(stores->mutex);
    stores->abandoned = true;
  }
  if (const auto& checks = attempt_->checks) {
    const std::scoped_lock lock(checks->mutex);
    checks->abandoned = true;
  }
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
  auto manifest = parseManifest(response.body);
  if (!manifest) return end({.code = Code::ManifestParseFailed});
  if (!isNewerVersion(manifest->version, local_->version)) return end({.code = Code::AlreadyUpToDate});

  // Taken again as it is, it would only be set aside again at the next start.
  if (folders_.wasSetAside(folders_.folderFor(response.body)))
    return end({.code = Code::SetAside, .message = manifest->version});

  report({.code = Code::NewVersionFound});
  attempt_->manifest = std::move(*manifest);
  attempt_->manifestText = std::move(response.body);
  attempt_->folder = folders_.folderFor(attempt_->manifestText);
  attempt_->stores = std::make_shared<Stores>();
  if (const auto error =
          attempt_->lock.emplace(folders_.versionsFolder(), FolderLock::IfTaken::Fail).error()) {
    fail(Manifest::kFileName, "the update folder cannot be used: " + error.message());
  } else {
    folders_.removeVersionsBut(attempt_->folder);
    listMissingFiles();
  }
  proceed();
}

// Each file to fetch counts once on the progress bar, and each check once more.
void HttpAssetUpdater::listMissingFiles() {
  attempt_->installed = folders_.installedManifest().value_or(Manifest{}).assets;
  const auto& installed = attempt_->installed;
  for (const auto& [path, asset] : installed) {
    if (namesOthers(path) && !attempt_->manifest.assets.contains(path)) {
      attempt_->files.total += 1;
      attempt_->bytes.total += asset.size;
    }
  }
  for (const auto& [path, asset] : attempt_->manifest.assets) {
    if (namesOthers(path)) {
      attempt_->files.total += 1;
      attempt_->bytes.total += asset.size;
    }
    const auto original = installed.find(path);
    if (original != installed.end() && original->second == asset) continue;
    attempt_->changed.push_back(path);
    attempt_->files.total += 1;
    attempt_->bytes.total += asset.size;
    if (isAtHand(path, asset)) continue;
    attempt_->missing.push_back(path);
    attempt_->files.total += 1;
    attempt_->bytes.total += asset.size;
  }
}

/// An interrupted attempt may have fetched the file already, or the update in use may hold it.
/// Only a file of the right size is read, so that a long list of new files takes no time of the frame.
bool HttpAssetUpdater::isAtHand(const std::string& path, const Manifest::Asset& asset) const {
  const auto ofItsSize = [&asset](const std::filesystem::path& file) -> std::optional<std::string> {
    std::error_code error;
    if (std::filesystem::file_size(file, error) != asset.size || error) return std::nullopt;
    return readFile(file);
  };
  const auto target = attempt_->folder / path;
  if (const auto fetched = ofItsSize(target); fetched && asset.matches(*fetched)) return true;
  const auto inUse = ofItsSize(folders_.roots().front() / path);
  return inUse && asset.matches(*inUse) && !writeFileAtomically(target, *inUse);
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
  engine::HttpRequest request{.url = package + percentEncoded(path), .maxReplyBytes = size + kErrorPageBytes};
  request.timeoutMilliseconds += static_cast<int>(size / kSlowBytesPerMillisecond);
  ++attempt_->downloading;
  fetch(std::move(request), [this, path](engine::HttpResponse response) {
    --attempt_->downloading;
    onFile(path, std::move(response));
    proceed();
  });
}

// Its checksum and its writing, which waits for the disk, are the work queue's.
void HttpAssetUpdater::onFile(const std::string& path, engine::HttpResponse response) {
  if (response.status != kOk) return fail(path, describeFailure(response), response);
  ++attempt_->storing;
  auto store = [stores = attempt_->stores, path, file = attempt_->folder / path,
                asset = attempt_->manifest.assets.at(path), status = response.status,
                body = std::move(response.body)] {
    std::optional<CheckJob::Failure> failure;
    if (!asset.matches(body)) {
      failure = CheckJob::Failure{path, "the file is not what the manifest says"};
    } else if (const auto error = writeFileAtomically(file, body)) {
      failure = CheckJob::Failure{path, error.message()};
    }
    const std::scoped_lock lock(stores->mutex);
    if (!stores->abandoned) stores->done.push_back({path, std::move(failure), status});
  };
  if (!checkers_) {
    store();
    takeStores();
    return;
  }
  checkers_->post(std::move(store));
}

/// True if any were done since it was last asked.
bool HttpAssetUpdater::takeStores() {
  std::vector<Stores::Done> done;
  {
    const std::scoped_lock lock(attempt_->stores->mutex);
    done = std::exchange(attempt_->stores->done, {});
  }
  for (Stores::Done& file : done) {
    --attempt_->storing;
    if (file.failure) {
      engine::HttpResponse response;
      response.status = file.httpStatus;
      fail(file.path, std::move(file.failure->message), response);
      continue;
    }
    attempt_->files.done += 1;
    attempt_->bytes.done += attempt_->manifest.assets.at(file.path).size;
    report({.code = Code::AssetUpdated, .assetId = file.path});
    report({.code = Code::Progress});
  }
  return !done.empty();
}

// Each file must load as the game will load it, or the update would leave the game unable to start.
void HttpAssetUpdater::checkChangedFiles() {
  const auto newest = [this](std::string_view path) {
    const std::filesystem::path fetched = attempt_->folder / path;
    return std::filesystem::exists(fetched) ? fetched : folders_.roots().back() / path;
  };
  std::set<std::string, std::less<>> sheets;
  for (const auto& [frame, sheet] :
       engine::parseFrameIndex(readFile(newest(engine::kFrameIndex)).value_or(""))
           .value_or(engine::NameMap<std::string>{}))
    sheets.insert(sheet);
  std::vector<CheckJob> jobs;
  for (const std::string& path : attempt_->changed) {
    const engine::AssetKind kind = engine::kindOf(path, sheets);
    std::function<std::optional<CheckJob::Failure>()> check = [file = attempt_->folder / path, path,
                                                               kind]() -> std::optional<CheckJob::Failure> {
      if (loads(file, kind)) return std::nullopt;
      return CheckJob::Failure{path, fmt::format("the file does not load as {}", nameOf(kind))};
    };
    // The typesetter is not for other threads; there are few fonts.
    if (kind == engine::AssetKind::TrueTypeFont) {
      check = [verdict = check()] { return verdict; };
    }
    jobs.push_back({attempt_->manifest.assets.at(path).size, std::move(check)});
  }
  startChecks(std::move(jobs), &HttpAssetUpdater::checkNames);
}

// Every name that the set gives must be found in it as it will stand, the update over the installed files,
// or the game would start with pieces missing and no update on offer to mend it. The installed files that the
// update does not list are still read, so they are checked too.
void HttpAssetUpdater::checkNames() {
  std::map<std::string, std::size_t> sizes;
  for (const auto& [path, asset] : attempt_->installed) sizes[path] = asset.size;
  for (const auto& [path, asset] : attempt_->manifest.assets) sizes[path] = asset.size;
  std::vector<std::string> files;
  for (const auto& [path, size] : sizes) files.push_back(path);
  auto names = std::make_shared<SharedNameCheck>(
      std::vector<std::filesystem::path>{attempt_->folder, folders_.roots().back()}, files);
  std::vector<CheckJob> jobs;
  for (const std::string& path : files) {
    if (!namesOthers(path)) continue;
    jobs.push_back(
        {sizes.at(path), [names, path]() -> std::optional<CheckJob::Failure> {
           const auto missing = names->get().check(path);
           if (!missing) return std::nullopt;
           return CheckJob::Failure{path, fmt::format("names {}, which is not found", missing->name)};
         }});
  }
  startChecks(std::move(jobs), &HttpAssetUpdater::switchOver);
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
  auto checks = std::make_shared<Checks>();
  checks->verdicts.resize(jobs.size());
  checks->then = then;
  attempt_->checks = checks;
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    if (checkers_) {
      checkers_->post([checks, index, job = std::move(jobs[index])] { checks->run(index, job); });
    } else {
      checks->run(index, jobs[index]);
    }
  }
  takeChecks();
}

void HttpAssetUpdater::poll() {
  if (attempt_ && attempt_->stores && takeStores()) proceed();
  if (attempt_ && attempt_->checks) takeChecks();
  deliverEvents();
}

void HttpAssetUpdater::takeChecks() {
  const std::shared_ptr<Checks> checks = attempt_->checks;
  Checks::Count done;
  {
    const std::scoped_lock lock(checks->mutex);
    done = checks->done;
  }
  if (done.jobs > checks->counted.jobs) {
    attempt_->files.done += done.jobs - checks->counted.jobs;
    attempt_->bytes.done += done.bytes - checks->counted.bytes;
    checks->counted = done;
    report({.code = Code::Progress});
  }
  if (done.jobs < checks->verdicts.size()) return;

  attempt_->checks.reset();
  const auto failed =
      std::ranges::find_if(checks->verdicts, [](const auto& verdict) { return verdict.has_value(); });
  if (failed != checks->verdicts.end()) {
    fail((*failed)->path, (*failed)->message);
    return end({.code = Code::UpdateFailed});
  }
  (this->*checks->then)();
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
