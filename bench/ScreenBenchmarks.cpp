#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>
#include <utility>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "Benchmarks.h"
#include "Tour.h"
#include "app/views/Screens.h"

namespace bench {
namespace {

namespace screen = app::screen;

constexpr int kRuns = 5;
constexpr int kScreenChanges = 200;

double secondsFor(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Each iteration is a run of the game, and tells its own time.
void onFreshRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
}

/// Times the frames from a request to the first of the new screen, the loading screen's among them. Each is
/// drawn, none waits for the display, and the server answers at once.
double secondsToReach(Tour& tour, std::string_view name) {
  const double seconds = secondsFor([&] { tour.drawUntil(name); });
  tour.stay();
  return seconds;
}

/// In a fresh run of the game: the lobby, a room, the lobby again and the room again.
std::array<double, 4> timeVisits(const std::filesystem::path& resFolder, const Room& room) {
  std::array<double, 4> seconds{};
  Tour tour(resFolder);
  tour.stay();
  tour.askForSignIn();
  seconds[0] = secondsToReach(tour, screen::kLobby);
  tour.askForRoom(room);
  seconds[1] = secondsToReach(tour, room.screen);
  tour.askForLobby();
  seconds[2] = secondsToReach(tour, screen::kLobby);
  tour.askForRoom(room);
  seconds[3] = secondsToReach(tour, room.screen);
  return seconds;
}

void registerEntry(const std::string& name, const std::filesystem::path& resFolder, Room room, int visit) {
  const auto run = [=](benchmark::State& state) {
    while (state.KeepRunning()) state.SetIterationTime(timeVisits(resFolder, room).at(visit));
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Apply(onFreshRuns);
}

/// The longest of a box's first frames, the first time that it is opened. The frames come at the display's
/// pace, as in the window, so that the decoders have the time between them.
void measureOpening(benchmark::State& state, const std::filesystem::path& resFolder, std::string_view door) {
  constexpr int kFrames = 30;
  constexpr auto kFrameTime = std::chrono::microseconds(16'667);
  while (state.KeepRunning()) {
    Tour tour(resFolder);
    tour.signIn();
    tour.stay();
    tour.game().press(tour.game().reach(door));
    double longest = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto due = std::chrono::steady_clock::now() + kFrameTime;
      longest = std::max(longest, secondsFor([&] {
                           frame == 0 ? tour.game().release() : tour.game().frame();
                           tour.draw();
                         }));
      std::this_thread::sleep_until(due);
    }
    state.SetIterationTime(longest);
  }
}

/// The lines of one of the kernel's accounts of this process, which are in kilobytes, as MiB.
std::map<std::string, double, std::less<>> megabytes(const char* account) {
  std::ifstream lines(account);
  std::map<std::string, double, std::less<>> figures;
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    if (colon != std::string::npos && line.ends_with(" kB")) {
      figures[line.substr(0, colon)] = std::stod(line.substr(colon + 1)) / 1024;
    }
  }
  return figures;
}

/// What the process holds itself: its heap, its stacks, its textures without a graphics card and what it has
/// written of its libraries. Pages mapped from files as they stand are the system's cache, shared with other
/// programs, and are left out.
struct Held {
  double anonymous = 0;
  double privateDirty = 0;

  static Held now() {
    auto figures = megabytes("/proc/self/smaps_rollup");
    return {figures["Anonymous"], figures["Private_Dirty"]};
  }
  void atLeast(const Held& other) {
    anonymous = std::max(anonymous, other.anonymous);
    privateDirty = std::max(privateDirty, other.privateDirty);
  }
};

/// Reads the anonymous memory every 25 ms on a thread of its own, as a reader outside the process would, so
/// that what is held for a moment between two frames, on a decoder's thread, counts too.
class Sampler {
public:
  Sampler()
      : reader_([this](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            peak_ = std::max(peak_.load(), Held::now().anonymous);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
          }
        }) {}

  double peak() const { return peak_; }

private:
  std::atomic<double> peak_ = 0;
  std::jthread reader_;
};

/// Goes round all the rooms, by way of the lobby, and watches every frame drawn. Memory is flat if the last
/// rounds need no more than the first ones.
void measureMemory(benchmark::State& state, const std::filesystem::path& resFolder) {
  std::vector<Room> rooms{slotMatchRoom(), rouletteRoom(), rouletteMatchRoom()};
  Tour tour(resFolder);
  for (const int theme : tour.themes()) rooms.push_back(slotRoom(theme));
  Held sinceArrival;
  const Sampler sampler;
  tour.afterEachDraw([&] { sinceArrival.atLeast(Held::now()); });
  tour.signIn();
  /// The most held on the way to each screen and while there.
  std::vector<Held> visits;
  const auto arriveAt = [&](std::string_view name) {
    tour.drawUntil(name);
    tour.stay();
    visits.push_back(std::exchange(sinceArrival, {}));
  };
  while (state.KeepRunningBatch(2)) {
    const Room& room = rooms[visits.size() / 2 % rooms.size()];
    tour.askForRoom(room);
    arriveAt(room.screen);
    tour.askForLobby();
    arriveAt(screen::kLobby);
  }

  const auto most = [](auto begin, auto end) {
    Held held;
    for (auto visit = begin; visit != end; ++visit) held.atLeast(*visit);
    return held;
  };
  const auto quarter = std::ssize(visits) / 4;
  const Held peak = most(visits.begin(), visits.end());
  state.counters["anon_peak_mb"] = peak.anonymous;
  state.counters["anon_first_quarter_mb"] = most(visits.begin(), visits.begin() + quarter).anonymous;
  state.counters["anon_last_quarter_mb"] = most(visits.end() - quarter, visits.end()).anonymous;
  state.counters["anon_sampled_peak_mb"] = sampler.peak();
  state.counters["dirty_peak_mb"] = peak.privateDirty;
  state.counters["rss_peak_mb"] = megabytes("/proc/self/status")["VmHWM"];
}

}  // namespace

void registerScreenBenchmarks(const std::filesystem::path& resFolder) {
  // First, since the process never gives back what other benchmarks have needed.
  benchmark::RegisterBenchmark("memory", measureMemory, resFolder)
      ->Iterations(kScreenChanges)
      ->Unit(benchmark::kMillisecond);

  registerEntry("enter/lobby/first", resFolder, slotRoom(), 0);
  registerEntry("enter/lobby/again", resFolder, slotRoom(), 2);
  const std::pair<std::string_view, Room> rooms[] = {{"slot", slotRoom()},
                                                     {"slotmatch", slotMatchRoom()},
                                                     {"roulette", rouletteRoom()},
                                                     {"roulettematch", rouletteMatchRoom()}};
  for (const auto& [name, room] : rooms) {
    registerEntry(fmt::format("enter/{}/first", name), resFolder, room, 1);
    registerEntry(fmt::format("enter/{}/again", name), resFolder, room, 3);
  }

  const std::pair<const char*, std::string_view> doors[] = {
      {"open/shop", "shopBtn"}, {"open/profile", "userBtn"}, {"open/tasks", "taskInfoBtn"}};
  for (const auto& [name, door] : doors) {
    benchmark::RegisterBenchmark(name, measureOpening, resFolder, door)->Apply(onFreshRuns);
  }
}

}  // namespace bench
