#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Benchmarks.h"
#include "app/views/TableNames.h"
#include "platform/assets/FolderAssetStore.h"
#include "platform/assets/Manifest.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/system/Files.h"
#include "platform/system/Heap.h"
#include "platform/video/Image.h"
#include "platform/video/OffscreenRenderer.h"
#include "server/http/HttpServer.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kChangedPictures = 680;
constexpr auto kFrameTime = std::chrono::microseconds(16'667);

/// The folders of `from` made anew in `to`, with links to its files.
void mirror(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path relative = fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to / relative);
    } else {
      fs::create_symlink(fs::absolute(entry.path()), to / relative);
    }
  }
}

/// A server whose resources are the baked ones, a version ahead, with this many pictures made anew: each has
/// a few bytes more at its end, where the decoders do not look.
class NewerResources {
public:
  NewerResources(const fs::path& resFolder, int pictures)
      : folder_(fs::temp_directory_path() / fmt::format("spinhall-bench-update-{}", getpid())) {
    fs::remove_all(folder_);
    auto manifest = nlohmann::json::parse(platform::readFile(resFolder / "project.manifest").value());
    mirror(resFolder, folder_ / "res");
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

constexpr auto kSamplePeriod = std::chrono::milliseconds(1);
using platform::Manifest;

constexpr int kTables = 40;
constexpr int kLayouts = 20;
constexpr int kPictures = 4;

/// What the process holds of its own, in MiB: its heap, its stacks and its threads' arenas.
double anonymousMiB() {
  std::ifstream lines("/proc/self/status");
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("RssAnon:")) return std::stod(line.substr(line.find(':') + 1)) / 1024;
  }
  return 0;
}

/// Text as long as a file that is parsed whole may be, of the smallest members, which take the most memory.
std::string longestText(std::string_view start, std::string_view member, std::string_view end) {
  std::string text(start);
  while (text.size() + member.size() + end.size() <= Manifest::kMaxTextAssetBytes) text.append(member);
  if (text.ends_with(',')) text.pop_back();
  return text.append(end);
}

/// The baked resources a version ahead, with as many more files as an update may hold: tables and layouts as
/// long as they may be, pictures of the largest size, and sounds of random bytes to fill what is left.
class LargestUpdate {
public:
  explicit LargestUpdate(const fs::path& resFolder)
      : folder_(fs::temp_directory_path() / fmt::format("spinhall-bench-largest-{}", getpid())) {
    fs::remove_all(folder_);
    auto manifest = nlohmann::json::parse(platform::readFile(resFolder / "project.manifest").value());
    mirror(resFolder, res());
    std::size_t total = 0;
    for (const auto& [path, asset] : manifest["assets"].items()) total += asset["size"].get<std::size_t>();
    const auto add = [&](const std::string& path, const std::string& content) {
      (void)platform::writeFileAtomically(res() / path, content);
      manifest["assets"][path] = {{"size", content.size()}, {"sha256", platform::sha256(content)}};
      total += content.size();
    };
    const std::string table = longestText("[", R"({"a":1},)", "]");
    for (int k = 0; k < kTables; ++k) add(fmt::format("gres/dat/largest{}.json", k), table);
    const std::string layout = longestText(R"({"nodes":[)", R"({"kind":"node","parent":0},)", "]}");
    for (int k = 0; k < kLayouts; ++k) add(fmt::format("gres/Largest{}.json", k), layout);
    {
      const fs::path picture = folder_ / "picture.png";
      platform::savePng(platform::Image({platform::kMaxImageSide, platform::kMaxImageSide}, {9, 9, 9, 255}),
                        picture);
      const std::string content = platform::readFile(picture).value();
      for (int k = 0; k < kPictures; ++k) add(fmt::format("gres/pic/largest{}.png", k), content);
    }
    std::mt19937_64 random(7);
    for (int k = 0; total < Manifest::kMaxTotalBytes; ++k) {
      std::string sound(std::min(Manifest::kMaxAssetBytes, Manifest::kMaxTotalBytes - total), '\0');
      for (char& byte : sound) byte = static_cast<char>(random());
      add(fmt::format("gres/audio/largest{}.mp3", k), sound);
    }
    bytes_ = total;
    manifest["version"] = "1.99.0";
    fs::remove(res() / "project.manifest");
    (void)platform::writeFileAtomically(res() / "project.manifest", manifest.dump());
    platform::returnFreeMemory();
  }
  LargestUpdate(const LargestUpdate&) = delete;
  ~LargestUpdate() { fs::remove_all(folder_); }

  fs::path res() const { return folder_ / "res"; }
  fs::path folder() const { return folder_; }
  std::size_t bytes() const { return bytes_; }

private:
  fs::path folder_;
  std::size_t bytes_ = 0;
};

/// The update server, a copy of spinhall-server beside the update's resources, in a process of its own so
/// that what it holds is not counted.
class UpdateServer {
public:
  UpdateServer(const fs::path& program, const LargestUpdate& update) {
    const fs::path copy = update.folder() / "bin" / "spinhall-server";
    fs::create_directories(copy.parent_path());
    fs::copy_file(program, copy);
    const std::string data = (update.folder() / "data").string();
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0 || (process_ = fork()) < 0)
      throw std::runtime_error("cannot start the server");
    if (process_ == 0) {
      dup2(ends[1], STDOUT_FILENO);
      execl(copy.c_str(), copy.c_str(), "--port", "0", "--data-dir", data.c_str(), nullptr);
      _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    std::string said;
    for (std::array<char, 256> piece{}; !said.ends_with('\n');) {
      const ssize_t size = read(ends[0], piece.data(), piece.size());
      if (size <= 0) throw std::runtime_error("the server ended before it served: " + said);
      said.append(piece.data(), static_cast<std::size_t>(size));
    }
    close(ends[0]);
    address_ = said.substr(said.find("http"));
    address_.pop_back();
  }
  UpdateServer(const UpdateServer&) = delete;
  ~UpdateServer() {
    kill(process_, SIGTERM);
    waitpid(process_, nullptr, 0);
  }

  const std::string& address() const { return address_; }

private:
  pid_t process_ = 0;
  std::string address_;
};

/// The process's own memory while the largest update that is allowed is fetched, checked and switched to, as
/// the game does it, against what it held before and once the update has ended.
void measureLargestUpdate(benchmark::State& state, const fs::path& resFolder) {
  const LargestUpdate update(resFolder);
  const UpdateServer server(resFolder.parent_path() / "bin" / "spinhall-server", update);
  platform::OffscreenRenderer renderer(960, 540, platform::Decoding::InBackground);
  platform::CurlHttpClient http;
  const fs::path updates = update.folder() / "update";
  while (state.KeepRunning()) {
    fs::remove_all(updates);
    platform::FolderAssetStore store(resFolder, updates, http, server.address(), app::tableNames(),
                                     renderer.decoders());
    platform::returnFreeMemory();
    const double before = anonymousMiB();
    std::atomic<double> peak = before;
    std::atomic<bool> ended = false;
    std::jthread sampler([&] {
      while (!ended) {
        peak = std::max(peak.load(), anonymousMiB());
        std::this_thread::sleep_for(kSamplePeriod);
      }
    });
    std::string failure;
    {
      const auto updater = store.createUpdater();
      updater->update([&](const engine::UpdateEvent& event) {
        using Code = engine::UpdateEvent::Code;
        if (event.code == Code::UpdateError) failure = event.assetId + ": " + event.message;
        if (event.code == Code::Finished || event.code == Code::UpdateFailed) ended = true;
      });
      const auto start = std::chrono::steady_clock::now();
      while (!ended) {
        const auto frame = std::chrono::steady_clock::now();
        http.poll();
        updater->poll();
        std::this_thread::sleep_until(frame + kFrameTime);
      }
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    sampler.join();
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    if (store.createUpdater()->localVersion() != "1.99.0") state.SkipWithError("the update was not taken");
    state.counters["update_mib"] = static_cast<double>(update.bytes() >> 20);
    state.counters["anon_before_mib"] = before;
    state.counters["anon_rise_peak_mib"] = peak - before;
    state.counters["anon_rise_after_mib"] = anonymousMiB() - before;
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

void registerLargestUpdateBenchmark(const std::filesystem::path& resFolder) {
  benchmark::RegisterBenchmark("update/largest", measureLargestUpdate, resFolder)
      ->Iterations(2)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
}

}  // namespace bench
