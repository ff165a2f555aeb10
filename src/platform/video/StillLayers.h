// What lies under all that changes on a screen, drawn once and kept.
//
// Without a graphics card every pixel of every layer is rasterised again wherever a frame changes, even where
// all that changes is a glow over pictures that stay. So each tile of the screen keeps, in one texture, the
// pixels of the batches that stayed the same, up to the first one over it that changes: copied from the
// canvas as they were drawn there. A tile that is due is then drawn from those pixels and the batches that
// come after them, each whole as before, and shows the pixels of the whole frame drawn batch by batch. A tile
// whose kept batches no longer begin its batches is drawn as before, from black. The engine batches quads
// that stay apart from those that change (`DrawList::Batch::still`), so that what stays can come first.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/ports/Renderer.h"
#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

class Damage;

/// A rectangle drawn over a base, with the batches from `from` to before `until` that reach into it.
struct RedrawPass {
  SDL_Rect area{};
  std::size_t from = 0;
  std::size_t until = 0;
  bool overKept = false;  ///< Over the kept pixels, rather than over black.
};

class StillLayers {
public:
  /// Plans a frame, given its batches' vertices in pixels, where each batch's start, and the tiles that are
  /// due. False where the frame is better drawn as before, as `damage` gave it.
  bool plan(const engine::DrawList& frame, std::span<const SDL_Vertex> vertices,
            std::span<const std::size_t> starts, Damage& damage, ImageSize size);
  /// Nothing of this frame comes from the kept pixels; they are let go of where `forget`.
  void pass(bool forget);

  /// Where the plan keeps pixels anew: the passes that draw what is to be kept, over all the screen.
  std::span<const RedrawPass> keeping() const { return keeping_; }
  std::span<const RedrawPass> passes() const { return passes_; }

  /// Where `keeping` has passes, once they are drawn: takes what the canvas shows into the kept texture.
  /// False if it could not, and keeps nothing; the frame must then be drawn whole, as before.
  bool keep(SDL_Renderer* renderer, ImageSize size);
  void drawKept(SDL_Renderer* renderer, const SDL_Rect& area) const;

private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  static constexpr std::uint64_t kNothingKept = 0x9e3779b97f4a7c15;

  struct Tile {
    std::uint64_t run = kNothingKept;       ///< A digest of the triangles over it so far, in order.
    std::uint64_t keepable = kNothingKept;  ///< The run before the first batch over it that changes.
    std::size_t changed = kNone;            ///< That batch, or none.
    std::size_t keptUntil = 0;              ///< The first batch after what it keeps.
    std::size_t afterKept = kNone;          ///< The first batch over it from there, or none.
    std::size_t lastBatch = 0;              ///< The last batch that reached it, plus one.
    bool matched = false;                   ///< What it keeps begins its batches.
    bool awaiting = false;                  ///< Matched, before the next batch reached it.
  };

  void follow(std::size_t index, const engine::DrawList::Batch& batch, std::span<const SDL_Vertex> vertices,
              const Damage& damage, bool hasKept);
  void planKeeping(const engine::DrawList& frame, std::span<const SDL_Vertex> vertices,
                   std::span<const std::size_t> starts, Damage& damage);
  /// The rectangles of the tiles that share the first batch over them that changes.
  void gatherByFirstChange(Damage& damage, std::size_t frameBatches);
  /// The due tiles are joined as they would be without the kept pixels; an area whose tiles all may be drawn
  /// from one batch on, the next over each after what it keeps, is drawn over the kept pixels, any other from
  /// black.
  void addPassesOverKept(Damage& damage, const std::vector<bool>& due, std::size_t frameBatches);

  Owned<SDL_Texture, SDL_DestroyTexture> texture_;
  ImageSize size_;                   ///< The texture's.
  std::vector<std::uint64_t> kept_;  ///< For each tile, the run of what the texture keeps of it.
  std::vector<std::uint64_t> keepNext_;
  int framesUnkept_ = 0;  ///< Frames in a row that the texture served too few of the due tiles.
  int sinceKept_ = 0;
  std::vector<Tile> tiles_;
  std::vector<RedrawPass> keeping_;
  std::vector<RedrawPass> passes_;
  // Kept between frames for their capacity.
  std::vector<bool> mask_;
  std::vector<std::size_t> keys_;
  std::vector<std::size_t> reached_;
  std::uint64_t changes_ = 0;  ///< Counts what changed, so that no two digests of it are the same.
};

}  // namespace platform
