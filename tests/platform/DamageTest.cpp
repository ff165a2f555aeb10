/*
 * Checks that Damage, given many scattered changes, reports few areas that still hold each change,
 * and finds them quickly. The helper turns tile numbers into small triangles. The test draws them
 * in one shade as a finished frame, then in a second shade, and times the end() that has to find
 * the difference.
 */
#include <chrono>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include "platform/video/Damage.h"

namespace platform {
namespace {

constexpr ImageSize kScreen{960, 540};
constexpr int kColumns = kScreen.width / Damage::kTile;

/// A small triangle within each of these tiles, in this shade.
std::vector<SDL_Vertex> within(const std::vector<int>& tiles, Uint8 shade) {
  // Each tile adds three vertices of its own, in the order given, so the caller's indices simply
  // count up. Tile kColumns + 2 lies in column 2 of row 1.
  std::vector<SDL_Vertex> vertices;
  for (const int tile : tiles) {
    const int column = tile % kColumns;
    const int row = tile / kColumns;
    const auto x = static_cast<float>(column * Damage::kTile + 6);
    const auto y = static_cast<float>(row * Damage::kTile + 6);
    const SDL_Color color{shade, shade, shade, 255};
    for (const SDL_FPoint corner : {SDL_FPoint{x, y}, SDL_FPoint{x + 3, y}, SDL_FPoint{x, y + 3}})
      vertices.push_back({corner, color, {}});
  }
  return vertices;
}

TEST(Damage, ManyScatteredChangesAreJoinedInAFewAreasThatHoldThemAllAndAtOnce) {
  std::vector<int> tiles(static_cast<std::size_t>(kColumns * (kScreen.height / Damage::kTile)));
  for (std::size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile] = static_cast<int>(tile);
  std::ranges::shuffle(tiles, std::mt19937(3));
  for (const std::size_t count : {20, 60, 1000}) {
    SCOPED_TRACE(count);
    // The screen must hold at least 1,000 whole tiles, or the last count would reach past the end
    // of the list.
    const std::vector<int> changed(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<int> indices(3 * count);
    for (std::size_t index = 0; index < indices.size(); ++index) indices[index] = static_cast<int>(index);
    Damage damage;
    for (const Uint8 shade : {10, 20}) {
      damage.begin(kScreen);
      damage.add(nullptr, within(changed, shade), indices, {});
      // The second shade's frame stays open after add(), so that its end() falls within the
      // measured time.
      if (shade == 10) {
        damage.end();
        damage.drawn();
      }
    }
    const auto start = std::chrono::steady_clock::now();
    const std::span<const SDL_Rect> areas = damage.end();
    // Joined pairwise over and over, 1,000 changes took seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LE(areas.size(), Damage::kMostAreas);
    for (const int tile : changed) {
      // Offset 7, 7 lies inside the triangle, whose corners are at 6, 6, at 9, 6 and at 6, 9 of
      // the tile.
      const SDL_Point middle{tile % kColumns * Damage::kTile + 7, tile / kColumns * Damage::kTile + 7};
      EXPECT_TRUE(
          std::ranges::any_of(areas, [&](const SDL_Rect& area) { return SDL_PointInRect(&middle, &area); }))
          << "tile " << tile;
    }
  }
}

}  // namespace
}  // namespace platform
