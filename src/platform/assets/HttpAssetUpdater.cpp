#include "platform/assets/HttpAssetUpdater.h"

#include <cctype>
#include <set>
#include <utility>

#include <fmt/core.h>

#include "platform/system/Files.h"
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

}  // namespace

float HttpAssetUpdater::Tally::percent() const {
  return total == 0 ? 0 : static_cast<float>(100.0 * static_cast<double>(done) / static_cast<double>(total));
}

HttpAssetUpdater::HttpAssetUpdater(AssetFolders& folders, engine::HttpClient& http, std::string baseUrl)
    : folders_(folders), http_(http), baseUrl_(std::move(baseUrl)), local_(folders.currentManifest()) {}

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

  report({.code = Code::NewVersionFound});
  attempt_->manifest = std::move(*manifest);
  attempt_->manifestText = std::move(response.body);
  attempt_->folder = folders_.folderFor(attempt_->manifestText);
  if (const auto error =
          attempt_->lock.emplace(folders_.versionsFolder(), FolderLock::IfTaken::Fail).error()) {
    fail(Manifest::kFileName, "the update folder cannot be used: " + error.message());
  } else {
    folders_.removeVersionsBut(attempt_->folder);
    listMissingFiles();
  }
  proceed();
}

void HttpAssetUpdater::listMissingFiles() {
  const auto installed = folders_.installedManifest().value_or(Manifest{}).assets;
  for (const auto& [path, asset] : attempt_->manifest.assets) {
    const auto original = installed.find(path);
    if (original != installed.end() && original->second == asset) continue;
    attempt_->changed.push_back(path);
    if (isAtHand(path, asset)) continue;
    attempt_->missing.push_back(path);
    attempt_->files.total += 1;
    attempt_->bytes.total += asset.size;
  }
}

/// An interrupted attempt may have fetched the file already, or the update in use may hold it.
bool HttpAssetUpdater::isAtHand(const std::string& path, const Manifest::Asset& asset) const {
  const auto target = attempt_->folder / path;
  if (const auto fetched = readFile(target); fetched && asset.matches(*fetched)) return true;
  const auto inUse = readFile(folders_.roots().front() / path);
  return inUse && asset.matches(*inUse) && !writeFileAtomically(target, *inUse);
}

// After a failure nothing more is started: the player's retry takes up from there.
void HttpAssetUpdater::proceed() {
  Attempt& attempt = *attempt_;
  while (!attempt.failed && !attempt.missing.empty() && attempt.downloading < kParallelDownloads) {
    download(attempt.missing.front());
    attempt.missing.pop_front();
  }
  if (attempt.downloading > 0) return;

  if (!attempt.failed) checkChangedFiles();
  if (!attempt.failed) {
    if (const auto error = folders_.switchTo(attempt.manifestText))
      fail(Manifest::kFileName, error.message());
  }
  if (attempt.failed) return end({.code = Code::UpdateFailed});
  local_ = std::move(attempt.manifest);
  attempt.files = attempt.bytes = {1, 1};  // Complete, even if there was nothing to fetch.
  end({.code = Code::Finished});
}

void HttpAssetUpdater::download(const std::string& path) {
  std::string package = resolve(baseUrl_, attempt_->manifest.packageUrl, kDefaultPackageUrl);
  if (!package.ends_with('/')) package += '/';
  const std::size_t size = attempt_->manifest.assets.at(path).size;
  engine::HttpRequest request{.url = package + percentEncoded(path), .maxReplyBytes = size + kErrorPageBytes};
  request.timeoutMilliseconds += static_cast<int>(size / kSlowBytesPerMillisecond);
  ++attempt_->downloading;
  fetch(std::move(request), [this, path](const engine::HttpResponse& response) {
    --attempt_->downloading;
    onFile(path, response);
    proceed();
  });
}

void HttpAssetUpdater::onFile(const std::string& path, const engine::HttpResponse& response) {
  const Manifest::Asset& asset = attempt_->manifest.assets.at(path);
  if (response.status != kOk) return fail(path, describeFailure(response), response);
  if (!asset.matches(response.body)) return fail(path, "the file is not what the manifest says", response);
  if (const auto error = writeFileAtomically(attempt_->folder / path, response.body)) {
    return fail(path, error.message(), response);
  }
  attempt_->files.done += 1;
  attempt_->bytes.done += asset.size;
  report({.code = Code::AssetUpdated, .assetId = path});
  report({.code = Code::Progress});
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
  for (const std::string& path : attempt_->changed) {
    const engine::AssetKind kind = engine::kindOf(path, sheets);
    if (!loads(path, kind)) return fail(path, fmt::format("the file does not load as {}", nameOf(kind)));
  }
}

bool HttpAssetUpdater::loads(const std::string& path, engine::AssetKind kind) const {
  const std::filesystem::path file = attempt_->folder / path;
  switch (kind) {
    case engine::AssetKind::Picture: return decodeImage(file).has_value();
    case engine::AssetKind::TrueTypeFont:
      return Typesetter().set({.font = file, .size = kProbeFontSize, .text = "Spinhall"}).has_value();
    default: return engine::readsAs(kind, readFile(file).value_or(""));
  }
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
