/*
 * Finds the rectangles of a frame that must be drawn again, by comparing it with the frame before.
 * The target is split into square tiles, and each triangle is mixed into a running digest of the
 * tiles that its bounds reach, so that a tile whose digest matches the last frame's needs no
 * drawing unless its texture was renewed. A frame calls begin, then add for its batches, then end,
 * which turns the due tiles into a short list of rectangles. Calling drawn afterwards confirms
 * that they reached the target; without it the next end asks for the whole target.
 */
#include "platform/video/Damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace platform {
namespace {

/// Past this share of the screen, one area is drawn rather than many.
constexpr double kMostlyWhole = 0.6;
/// A triangle's pixels reach this far past its corners, for the edges' rounding.
constexpr float kReach = 1;

// Both factors are odd, so that multiplying by them modulo 2^64 maps different values to different
// values.
constexpr std::uint64_t kPrime = 0x100000001b3;
constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15;

// Takes the vertices bit for bit, so a change of position, colour or texture coordinate alters the
// digest. The page counts only by its address: new contents at the same address don't show here,
// and have to come through the renewed parts given to add.
std::uint64_t digestOf(const void* page, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  std::uint64_t digest = std::bit_cast<std::uintptr_t>(page) * kGolden;
  for (const SDL_Vertex* vertex : {&a, &b, &c}) {
    static_assert(sizeof(SDL_Vertex) % sizeof(std::uint32_t) == 0);
    std::uint32_t words[sizeof(SDL_Vertex) / sizeof(std::uint32_t)];
    std::memcpy(words, vertex, sizeof(SDL_Vertex));
    for (const std::uint32_t word : words) digest = (digest ^ word) * kPrime;
  }
  return digest;
}

// Edges count, so parts that merely touch overlap: one from 0 to 1 and one from 1 to 2 do.
bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_FRect boundsOf(std::initializer_list<SDL_FPoint> points) {
  float left = std::numeric_limits<float>::max();
  float top = left;
  float right = std::numeric_limits<float>::lowest();
  float bottom = right;
  for (const SDL_FPoint point : points) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  return {left, top, right - left, bottom - top};
}

// Multiplied in long long, since 50000 by 50000 would already overflow an int of 32 bits.
long long areaOf(const SDL_Rect& rect) {
  return static_cast<long long>(rect.w) * rect.h;
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

void Damage::begin(ImageSize target) {
  if (target.width != target_.width || target.height != target_.height) {
    target_ = target;
    // Rounded up, so a partial tile covers the remainder: with tiles of 32, a width of 100 takes 4
    // columns.
    columns_ = (target.width + kTile - 1) / kTile;
    rows_ = (target.height + kTile - 1) / kTile;
    before_.clear();
    whole_ = true;
  }
  const auto tiles = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  // A tile that no triangle reaches keeps 0, so one that was covered last frame and is bare now
  // differs and gets redrawn.
  digests_.assign(tiles, 0);
  renewed_.assign(tiles, false);
}

void Damage::add(const void* page, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 std::span<const SDL_FRect> renewed) {
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[first])];
    const SDL_Vertex& b = vertices[static_cast<std::size_t>(indices[first + 1])];
    const SDL_Vertex& c = vertices[static_cast<std::size_t>(indices[first + 2])];
    // The renewed parts are compared with these bounds, so they must be in the units of the
    // texture coordinates. The bounds may exceed the triangle, which can only mark too much.
    const SDL_FRect shown = boundsOf({a.tex_coord, b.tex_coord, c.tex_coord});
    const bool changed =
        std::ranges::any_of(renewed, [&](const SDL_FRect& part) { return overlaps(part, shown); });
    addTriangle(digestOf(page, a, b, c), boundsOf({a.position, b.position, c.position}), changed);
  }
}

// Past the right edge the span comes out empty, with first greater than last, and the caller's
// loop does nothing.
Damage::Span Damage::columns(float left, float right) const {
  const int first = static_cast<int>(std::floor(left - kReach)) / kTile;
  const int last = static_cast<int>(std::ceil(right + kReach)) / kTile;
  return {std::max(first, 0), std::min(last, columns_ - 1)};
}

Damage::Span Damage::rows(float top, float bottom) const {
  const int first = static_cast<int>(std::floor(top - kReach)) / kTile;
  const int last = static_cast<int>(std::ceil(bottom + kReach)) / kTile;
  return {std::max(first, 0), std::min(last, rows_ - 1)};
}

void Damage::addTriangle(std::uint64_t digest, const SDL_FRect& bounds, bool renewed) {
  // Needed because integer division rounds towards zero: with tiles of 32, a triangle ending at
  // -20 would give -19 / 32 = 0 and mark the first tile.
  if (bounds.x + bounds.w < -kReach || bounds.y + bounds.h < -kReach) return;
  const Span across = columns(bounds.x, bounds.x + bounds.w);
  const Span down = rows(bounds.y, bounds.y + bounds.h);
  for (int row = down.first; row <= down.last; ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    for (int column = across.first; column <= across.last; ++column) {
      std::uint64_t& tile = digests_[start + static_cast<std::size_t>(column)];
      // The rotation and multiplication make the order count, so two overlapping triangles that
      // swap places change the digest.
      tile = (std::rotl(tile, 7) ^ digest) * kGolden;
      if (renewed) renewed_[start + static_cast<std::size_t>(column)] = true;
    }
  }
}

// The span points into areas_, and holds until the next call.
std::span<const SDL_Rect> Damage::end() {
  areas_.clear();
  if (whole_ || before_.size() != digests_.size()) {
    areas_.push_back({0, 0, target_.width, target_.height});
  } else {
    collectAreas();
    joinAreas();
  }
  std::swap(before_, digests_);
  // Stays set until drawn is called, because before_ now describes this frame, which is only a
  // fair basis for comparison if it was really drawn.
  whole_ = true;
  return areas_;
}

void Damage::drawn() {
  whole_ = false;
}

void Damage::forget() {
  whole_ = true;
}

// Runs of due tiles along each row; a run under one of the same columns lengthens its area downwards.
void Damage::collectAreas() {
  // Indices rather than pointers, as areas_ may move when it grows.
  std::vector<std::size_t>& open = open_;  // Areas that end on the row above.
  std::vector<std::size_t>& stillOpen = stillOpen_;
  open.clear();
  for (int row = 0; row < rows_; ++row) {
    stillOpen.clear();
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    for (int column = 0; column < columns_;) {
      const auto due = [&](int at) {
        const std::size_t tile = start + static_cast<std::size_t>(at);
        return renewed_[tile] || digests_[tile] != before_[tile];
      };
      if (!due(column)) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns_ && due(column)) ++column;
      const SDL_Rect run{first * kTile, row * kTile, (column - first) * kTile, kTile};
      const auto above = std::ranges::find_if(
          open, [&](std::size_t index) { return areas_[index].x == run.x && areas_[index].w == run.w; });
      if (above != open.end()) {
        areas_[*above].h += kTile;
        stillOpen.push_back(*above);
      } else {
        stillOpen.push_back(areas_.size());
        areas_.push_back(run);
      }
    }
    std::swap(open, stillOpen);
  }
  for (SDL_Rect& area : areas_) {
    // Tiles at the far edges can stick out of the target: with tiles of 32 and a width of 100, an
    // area ending at 128 is cut to 100.
    area.w = std::min(area.x + area.w, target_.width) - area.x;
    area.h = std::min(area.y + area.h, target_.height) - area.y;
  }
}

// Too many areas, or most of the screen, and the areas that waste least when joined are joined. Many small
// areas are first gathered into the cells of a coarse grid by their middles, so that what follows weighs at
// most one area a cell, however many changes the frame has.
void Damage::joinAreas() {
  long long due = 0;
  // The areas don't overlap yet, so the sum counts no pixel twice.
  for (const SDL_Rect& area : areas_) due += areaOf(area);
  if (static_cast<double>(due) > kMostlyWhole * static_cast<double>(target_.area())) {
    areas_.assign(1, {0, 0, target_.width, target_.height});
    return;
  }
  if (areas_.size() > kCoarseCells * kCoarseCells) gatherIntoCells();
  if (areas_.size() <= kMostAreas) return;
  // What joining each pair would waste, kept from one join to the next: only the joined area's pairs change.
  const std::size_t count = areas_.size();
  // Only entries with a < b are filled and read.
  wastes_.resize(count * count);
  const auto wasteOf = [this](std::size_t a, std::size_t b) {
    // Two 10 by 10 areas with a gap of 10 between them join to 30 by 10, wasting 300 - 200 = 100.
    // Overlapping areas can give a negative waste, and so go first.
    return areaOf(unionOf(areas_[a], areas_[b])) - areaOf(areas_[a]) - areaOf(areas_[b]);
  };
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = a + 1; b < count; ++b) wastes_[a * count + b] = wasteOf(a, b);
  }
  joined_.assign(count, false);
  for (std::size_t left = count; left > kMostAreas; --left) {
    std::size_t bestA = 0;
    std::size_t bestB = 0;
    long long leastWaste = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < count; ++a) {
      if (joined_[a]) continue;
      for (std::size_t b = a + 1; b < count; ++b) {
        if (!joined_[b] && wastes_[a * count + b] < leastWaste) {
          leastWaste = wastes_[a * count + b];
          bestA = a;
          bestB = b;
        }
      }
    }
    areas_[bestA] = unionOf(areas_[bestA], areas_[bestB]);
    // The absorbed area keeps its index, so the table of wastes stays valid.
    joined_[bestB] = true;
    for (std::size_t other = 0; other < count; ++other) {
      if (other == bestA || joined_[other]) continue;
      const auto [a, b] = std::minmax(other, bestA);
      wastes_[a * count + b] = wasteOf(a, b);
    }
  }
  std::size_t kept = 0;
  for (std::size_t area = 0; area < count; ++area) {
    // Moves survivors forward in place; kept never passes area, so nothing unread is overwritten.
    if (!joined_[area]) areas_[kept++] = areas_[area];
  }
  areas_.resize(kept);
}

void Damage::gatherIntoCells() {
  cells_.assign(kCoarseCells * kCoarseCells, SDL_Rect{});
  const auto cellOf = [](int middle, int side) {
    return std::clamp(static_cast<std::size_t>(std::max(middle, 0)) * kCoarseCells /
                          static_cast<std::size_t>(std::max(side, 1)),
                      std::size_t{0}, kCoarseCells - 1);
  };
  for (const SDL_Rect& area : areas_) {
    SDL_Rect& cell = cells_[cellOf(area.y + area.h / 2, target_.height) * kCoarseCells +
                            cellOf(area.x + area.w / 2, target_.width)];
    // An empty rectangle marks an unused cell. A cell's union may reach beyond the cell and
    // overlap its neighbours'.
    cell = SDL_RectEmpty(&cell) ? area : unionOf(cell, area);
  }
  areas_.clear();
  std::ranges::copy_if(cells_, std::back_inserter(areas_),
                       [](const SDL_Rect& cell) { return !SDL_RectEmpty(&cell); });
}

}  // namespace platform
