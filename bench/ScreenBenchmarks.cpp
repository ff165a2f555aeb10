#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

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

/// A line of the kernel's account of this process, which is in kilobytes.
double megabytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
  }
  return 0;
}

/// Goes round all the rooms, by way of the lobby. Memory is flat if the last rounds need no more than the
/// first ones.
void measureMemory(benchmark::State& state, const std::filesystem::path& resFolder) {
  std::vector<Room> rooms{slotMatchRoom(), rouletteRoom(), rouletteMatchRoom()};
  Tour tour(resFolder);
  for (const int theme : tour.themes()) rooms.push_back(slotRoom(theme));
  tour.signIn();
  std::vector<double> resident;
  const auto arriveAt = [&](std::string_view name) {
    tour.drawUntil(name);
    tour.stay();
    resident.push_back(megabytes("VmRSS:"));
  };
  while (state.KeepRunningBatch(2)) {
    const Room& room = rooms[resident.size() / 2 % rooms.size()];
    tour.askForRoom(room);
    arriveAt(room.screen);
    tour.askForLobby();
    arriveAt(screen::kLobby);
  }

  const auto quarter = std::ssize(resident) / 4;
  state.counters["first_quarter_mb"] = *std::max_element(resident.begin(), resident.begin() + quarter);
  state.counters["last_quarter_mb"] = *std::max_element(resident.end() - quarter, resident.end());
  state.counters["peak_mb"] = megabytes("VmHWM:");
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
