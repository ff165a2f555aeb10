// Gathers the pictures that are drawn on a few shared pages, whatever files they came from, so that a frame
// needs few draw calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Pieces.h"

struct SDL_Renderer;

namespace platform {

class Page;

class Atlas {
public:
  /// A piece keeps its place for as long as its lease is held; a page ends with its last lease.
  using Lease = std::shared_ptr<Page>;
  struct Placed {
    Lease lease;
    engine::Rect uv;  ///< Of the piece without its border.
  };

  /// The renderer is asked for only when a page is needed.
  explicit Atlas(std::function<SDL_Renderer*()> renderer) : mRenderer(std::move(renderer)) {}

  Placed place(const Piece& piece);

private:
  std::function<SDL_Renderer*()> mRenderer;
  std::vector<std::weak_ptr<Page>> mShared;
};

}  // namespace platform
