#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "Benchmarks.h"
#include "app/views/TableNames.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/assets/Manifest.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/system/Files.h"
#include "platform/video/OffscreenRenderer.h"
#include "server/http/HttpServer.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kChangedPictures = 680;
constexpr auto kFrameTime = std::chrono::microseconds(16'667);

/// A server whose resources are the baked ones, a version ahead, with this many pictures made anew: each has
/// a few bytes more at its end, where the decoders do not look.
class NewerResources {
public:
  NewerResources(const fs::path& resFolder, int pictures)
      : folder_(fs::temp_directory_path() / fmt::format("spinhall-bench-update-{}", getpid())) {
    fs::remove_all(folder_);
    auto manifest = nlohmann::json::parse(platform::readFile(resFolder / "project.manifest").value());
    for (const auto& entry : fs::recursive_directory_iterator(resFolder)) {
      const fs::path relative = fs::relative(entry.path(), resFolder);
      if (entry.is_directory()) {
        fs::create_directories(folder_ / "res" / relative);
      } else {
        fs::create_symlink(fs::absolute(entry.path()), folder_ / "res" / relative);
      }
    }
    for (auto& [path, asset] : manifest["assets"].items()) {
      if (pictures == 0 || !(path.ends_with(".png") || path.ends_with(".jpg"))) continue;
      --pictures;
      const std::string content = platform::readFile(resFolder / path).value() + std::string(4, '\0');
      fs::remove(folder_ / "res" / path);
      (void)platform::writeFileAtomically(folder_ / "res" / path, content);
      asset = {{"size", content.size()}, {"sha256", platform::sha256(content)}};
    }
    manifest["version"] = "1.99.0";
    (void)platform::writeFileAtomically(folder_ / "res/project.manifest", manifest.dump());
    server_.emplace(server::Options{.resFolder = folder_ / "res"});
  }
  NewerResources(const NewerResources&) = delete;
  ~NewerResources() {
    server_.reset();
    fs::remove_all(folder_);
  }

  std::string address() const { return server_->apiAddress(); }
  fs::path updates() const { return folder_ / "update"; }

private:
  fs::path folder_;
  std::optional<server::HttpServer> server_;
};

/// The longest frame of an update with many new pictures, from its start to its switch, the frames coming at
/// the display's pace. A frame here is what the updater adds to one: taking in the transfers and its poll.
/// The checks run on the renderer's decoders, or with `onDecoders` false on the frame's own thread.
void measureUpdate(benchmark::State& state, const fs::path& resFolder, bool onDecoders) {
  const NewerResources newer(resFolder, kChangedPictures);
  platform::OffscreenRenderer renderer(960, 540, platform::Decoding::InBackground);
  platform::CurlHttpClient http;
  while (state.KeepRunning()) {
    fs::remove_all(newer.updates());
    platform::FolderAssetStore store(resFolder, newer.updates(), http, newer.address(), app::tableNames(),
                                     onDecoders ? renderer.decoders() : nullptr);
    const auto updater = store.createUpdater();
    bool ended = false;
    int files = 0;
    updater->update([&](const engine::UpdateEvent& event) {
      using Code = engine::UpdateEvent::Code;
      files += event.code == Code::AssetUpdated;
      ended = ended || event.code == Code::Finished || event.code == Code::UpdateFailed;
    });
    double longest = 0;
    double longestChecking = 0;
    while (!ended) {
      const auto start = std::chrono::steady_clock::now();
      http.poll();
      updater->poll();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, seconds);
      if (files == kChangedPictures) longestChecking = std::max(longestChecking, seconds);
      std::this_thread::sleep_until(start + kFrameTime);
    }
    if (store.createUpdater()->localVersion() != "1.99.0") state.SkipWithError("the update was not taken");
    state.SetIterationTime(longest);
    state.counters["checking_worst_ms"] = longestChecking * 1000;
  }
}

}  // namespace

void registerUpdateBenchmarks(const std::filesystem::path& resFolder) {
  for (const bool onDecoders : {true, false}) {
    benchmark::RegisterBenchmark(onDecoders ? "update/decoders" : "update/frame", measureUpdate, resFolder,
                                 onDecoders)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
