// Gathers the pictures that are drawn, whatever files they came from, on a few shared pages, so that a frame
// needs few draw calls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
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

  /// The renderer is asked for only when a page is needed. `makeRoom` ends some leases, or returns false.
  Atlas(std::function<SDL_Renderer*()> renderer, std::function<bool()> makeRoom)
      : renderer_(std::move(renderer)), makeRoom_(std::move(makeRoom)) {}

  Placed place(const Piece& piece);
  /// What placing these pieces would make of new textures, in bytes, as things stand: pages of their own, or
  /// a shared page opened for them. Making a texture costs the driver far more than filling one. A guess, as
  /// each piece is tried alone on the pages as they are.
  std::size_t bytesToMake(std::span<const Piece> pieces) const;

  /// Opens the shared pages that pictures are gathered on and keeps them for good, so that none is made in a
  /// frame that shows pictures: without a graphics card making one takes the driver 10 ms and more.
  void openSharedPages();

private:
  std::optional<Placed> placeOnSharedPage(const Piece& piece);

  std::function<SDL_Renderer*()> renderer_;
  std::function<bool()> makeRoom_;
  std::vector<std::weak_ptr<Page>> shared_;    ///< The one that is being filled comes first.
  std::vector<std::shared_ptr<Page>> opened_;  ///< The shared pages that are kept whatever they hold.
};

}  // namespace platform
