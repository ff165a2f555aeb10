// Where a frame differs from the one drawn before it: the parts of the screen that must be drawn again.
//
// The screen is cut into square tiles. Each tile is given a digest of every triangle that touches it, in the
// order in which they are drawn: where it lies, its colours, which page it shows and where on the page. A
// tile whose digest is the one of the last frame receives the same triangles in the same order, and so the
// same pixels, unless the pixels of a page changed under a triangle: pages tell which of their parts they
// were given anew.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

#include "platform/video/Image.h"

namespace platform {

class Damage {
public:
  /// The side of a tile, in pixels.
  static constexpr int kTile = 16;
  /// More rectangles than this are joined into one, for each costs a pass over the frame's batches.
  static constexpr std::size_t kMostAreas = 16;
  /// More areas than a grid of this many cells a side has cells are first gathered into its cells by where
  /// they lie.
  static constexpr std::size_t kCoarseCells = 8;

  /// Starts a frame for a target of this size; a new size makes the whole of it due.
  void begin(ImageSize target);
  /// One batch of triangles, in drawing order, with the parts of its page that changed since the last frame,
  /// from (0, 0) at the page's top left to (1, 1). `page` only tells pages apart.
  void add(const void* page, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
           std::span<const SDL_FRect> renewed);
  /// The areas in which this frame may differ from the last, in pixels from the top left, which no longer
  /// counts as drawn until `drawn`.
  std::span<const SDL_Rect> end();
  /// The frame has been drawn as `end` asked. Until then, and after `forget`, the next frame is due whole.
  void drawn();
  void forget();

private:
  struct Span {
    int first = 0;
    int last = 0;  ///< Inclusive, in tiles.
  };

  Span columns(float left, float right) const;
  Span rows(float top, float bottom) const;
  void addTriangle(std::uint64_t digest, const SDL_FRect& bounds, bool renewed);
  void collectAreas();
  void joinAreas();
  void gatherIntoCells();

  ImageSize target_;
  int columns_ = 0;
  int rows_ = 0;
  bool whole_ = true;
  std::vector<std::uint64_t> digests_;
  std::vector<std::uint64_t> before_;
  std::vector<bool> renewed_;  ///< Tiles that changed whatever their digests say.
  std::vector<SDL_Rect> areas_;
  // Kept between frames for their capacity.
  std::vector<std::size_t> open_;
  std::vector<std::size_t> stillOpen_;
  std::vector<SDL_Rect> cells_;
  std::vector<long long> wastes_;
  std::vector<bool> joined_;
};

}  // namespace platform
