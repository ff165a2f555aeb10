/*
 * Times how long Damage::end takes to turn many small, scattered changes into areas to draw again.
 * Two vertex lists hold the same triangles in different shades, and the frames alternate between
 * them, so each triangle differs from the frame before. Every frame goes through begin, add, end
 * and drawn in that order, but only end is on the clock.
 */
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Benchmarks.h"
#include "platform/video/Damage.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr platform::ImageSize kScreen{960, 540};

/// A small triangle within each of `count` tiles scattered over the screen, in this colour.
std::vector<SDL_Vertex> scattered(std::size_t count, Uint8 shade) {
  const int columns = kScreen.width / platform::Damage::kTile;
  const int rows = kScreen.height / platform::Damage::kTile;
  std::vector<int> tiles(static_cast<std::size_t>(columns * rows));
  for (std::size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile] = static_cast<int>(tile);
  // The fixed seed gives the same order on each call, so both lists of a measurement cover the
  // same tiles, and a larger count keeps the tiles of a smaller one.
  std::ranges::shuffle(tiles, std::mt19937(7));
  std::vector<SDL_Vertex> vertices;
  // The count must not exceed the number of tiles, since each triangle takes one that no other
  // has.
  for (std::size_t k = 0; k < count; ++k) {
    // Tiles are numbered row by row: with 10 columns, tile 23 would be column 3 of row 2.
    const auto column = tiles[k] % columns;
    const auto row = tiles[k] / columns;
    const auto x = static_cast<float>(column * platform::Damage::kTile + 6);
    const auto y = static_cast<float>(row * platform::Damage::kTile + 6);
    const SDL_Color color{shade, shade, shade, 255};
    vertices.push_back({{x, y}, color, {}});
    vertices.push_back({{x + 3, y}, color, {}});
    vertices.push_back({{x, y + 3}, color, {}});
  }
  return vertices;
}

/// Each frame changes the colour of many small things scattered over the screen, and only what makes of them
/// the areas to draw again is timed.
void measureJoin(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<SDL_Vertex> frames[] = {scattered(count, 10), scattered(count, 20)};
  std::vector<int> indices(frames[0].size());
  for (std::size_t index = 0; index < indices.size(); ++index) indices[index] = static_cast<int>(index);
  platform::Damage damage;
  std::size_t areas = 0;
  for (std::size_t frame = 0; state.KeepRunning(); ++frame) {
    damage.begin(kScreen);
    damage.add(nullptr, frames[frame % 2], indices, {});
    const auto start = Clock::now();
    areas = damage.end().size();
    // The library's own clock would count begin, add and drawn too. This time is used because the
    // registration asks for manual time.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    damage.drawn();
  }
  // The count of the last frame, not a sum.
  state.counters["areas"] = static_cast<double>(areas);
}

}  // namespace

void registerJoinBenchmark() {
  benchmark::RegisterBenchmark("join", measureJoin)
      ->Arg(50)
      ->Arg(100)
      ->Arg(200)
      ->Arg(400)
      ->Arg(1000)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
