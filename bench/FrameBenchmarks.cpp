#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "Benchmarks.h"
#include "Tour.h"
#include "engine/scene/Stage.h"
#include "platform/video/OffscreenRenderer.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using server::slots::Outcome;

/// What the whole process has run on all cores, the driver's threads included, which the machine's other work
/// disturbs less than the time that passes.
Milliseconds processorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto of = [](const timeval& time) {
    return Milliseconds(static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3);
  };
  return of(usage.ru_utime) + of(usage.ru_stime);
}

/// A scene is measured in whole laps that all show the same thing, so that no figure depends on how many
/// iterations are run.
struct Scene {
  std::string_view name;
  std::optional<Room> room;
  void (*cue)(Tour&);  ///< Leads, untimed, to the start of a lap.
  int frames;
  std::string_view proof;  ///< A node that must be shown at the end of every lap.
};

void cueBigWin(Tour& tour) {
  tour.spin(Outcome::BigWin);
  tour.game().untilShown("big_win1");
  tour.game().wait(1);
}

const std::array<Scene, 4> kScenes{{
    {"lobby", std::nullopt, [](Tour&) {}, 280, "#1/itemBack"},
    {"slot", slotRoom(), [](Tour& tour) { tour.spin(Outcome::LineWin); }, 300, "spinBtn"},
    {"bigwin", slotRoom(), cueBigWin, 150, "big_win2"},
    {"roulette", rouletteRoom(), [](Tour& tour) { tour.playRoulette(); }, 240, "turntableNum"},
}};

/// `Whole` times a frame as `Frame` does, but drawn whole rather than only where it changed.
enum class Timed { Frame, Whole, Step, Floor };

/// Plays a scene's laps, and times one part of each frame.
class Laps {
public:
  Laps(benchmark::State& state, const Scene& scene, const std::filesystem::path& resFolder)
      : state_(state), scene_(scene), tour_(resFolder) {
    tour_.signIn();
    if (scene.room) tour_.enter(*scene.room);
  }

  void measure(Timed timed) {
    if (timed == Timed::Whole) tour_.game().renderer().setRedraw(platform::Redraw::Whole);
    rehearse();
    while (state_.KeepRunningBatch(scene_.frames)) {
      untimed([this] { scene_.cue(tour_); });
      for (int frame = 0; frame < scene_.frames; ++frame) play(timed);
      if (!tour_.game().isShown(scene_.proof)) throw std::runtime_error("the scene has moved on");
    }
    state_.counters["draw_calls"] = static_cast<double>(mostDrawCalls_);
    if (timed != Timed::Frame && timed != Timed::Whole) return;
    state_.counters["over_floor"] = whole_ / submitting_;
    state_.counters["worst_ms"] = worst_.count();
    state_.counters["median_ms"] = median();
    state_.counters["redrawn"] = redrawn_ / static_cast<double>(frames_);
    state_.counters["cpu_ms"] = processor_.count() / static_cast<double>(frames_);
  }

private:
  /// A first lap loads whatever the scene shows.
  void rehearse() {
    scene_.cue(tour_);
    for (int frame = 0; frame < scene_.frames; ++frame) {
      tour_.game().frame();
      tour_.game().stage().draw();
    }
    tour_.draw();
  }

  void play(Timed timed) {
    const auto start = Clock::now();
    const auto ran = processorTime();
    if (timed == Timed::Floor) {
      untimed([this] { step(); });
    } else {
      step();
    }
    if (timed == Timed::Step) return;

    const auto stepped = Clock::now();
    tour_.game().renderer().draw(*frame_);
    tour_.game().renderer().finish();
    const auto end = Clock::now();
    processor_ += processorTime() - ran;
    redrawn_ += tour_.game().renderer().redrawnShare();
    ++frames_;
    submitting_ += end - stepped;
    whole_ += end - start;
    worst_ = std::max<Milliseconds>(worst_, end - start);
    times_.push_back(Milliseconds(end - start).count());
  }

  /// Of every frame timed: a typical one, which neither the mean's few long frames nor the worst one moves.
  double median() {
    if (times_.empty()) return 0;
    const auto middle = times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2);
    std::ranges::nth_element(times_, middle);
    if (times_.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(times_.begin(), middle)) / 2;
  }

  void step() {
    tour_.game().frame();
    frame_ = &tour_.game().stage().draw();
    mostDrawCalls_ = std::max(mostDrawCalls_, frame_->batches.size());
  }

  void untimed(const auto& work) {
    state_.PauseTiming();
    work();
    state_.ResumeTiming();
  }

  benchmark::State& state_;
  const Scene& scene_;
  Tour tour_;
  const engine::DrawList* frame_ = nullptr;
  std::size_t mostDrawCalls_ = 0;
  Milliseconds whole_{};
  Milliseconds submitting_{};
  Milliseconds worst_{};
  Milliseconds processor_{};
  std::vector<double> times_;  ///< Of each frame timed, in milliseconds.
  double redrawn_ = 0;         ///< The shares of the screen that the frames drew again, added up.
  long frames_ = 0;
};

std::size_t mostDrawCalls(Tour& tour, int frames) {
  std::size_t most = 0;
  for (; frames > 0; --frames) {
    tour.game().frame();
    most = std::max(most, tour.game().stage().draw().batches.size());
  }
  return most;
}

/// A page's count includes the turn that brings it in.
void surveyLobby(benchmark::State& state, Tour& tour) {
  int page = 0;
  do {
    state.counters[fmt::format("page_{}", ++page)] = static_cast<double>(mostDrawCalls(tour, 600));
  } while (tour.turnPage());
}

void surveyThemes(benchmark::State& state, Tour& tour) {
  for (const int theme : tour.themes()) {
    tour.enter(slotRoom(theme));
    std::size_t most = 0;
    for (const Outcome outcome : {Outcome::LineWin, Outcome::BigWin, Outcome::Loss}) {
      tour.spin(outcome);
      most = std::max(most, mostDrawCalls(tour, 480));
    }
    state.counters[fmt::format("theme_{}", theme)] = static_cast<double>(most);
    tour.leave();
  }
}

}  // namespace

void registerFrameBenchmarks(const std::filesystem::path& resFolder) {
  const std::pair<std::string_view, Timed> kinds[] = {
      {"frame", Timed::Frame}, {"whole", Timed::Whole}, {"floor", Timed::Floor}, {"step", Timed::Step}};
  for (const Scene& scene : kScenes) {
    for (const auto& kind : kinds) {
      const auto run = [=](benchmark::State& state) { Laps(state, scene, resFolder).measure(kind.second); };
      benchmark::RegisterBenchmark(fmt::format("{}/{}", kind.first, scene.name).c_str(), run)
          ->Unit(benchmark::kMillisecond);
    }
  }

  for (const auto& survey :
       {std::pair{"calls/lobby", &surveyLobby}, std::pair{"calls/themes", &surveyThemes}}) {
    const auto run = [=](benchmark::State& state) {
      Tour tour(resFolder);
      tour.signIn();
      while (state.KeepRunning()) survey.second(state, tour);
    };
    benchmark::RegisterBenchmark(survey.first, run)->Iterations(1)->Unit(benchmark::kSecond);
  }
}

}  // namespace bench
