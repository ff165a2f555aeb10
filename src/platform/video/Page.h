// One texture of the graphics driver, on which pieces of pictures come and go.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/ports/Renderer.h"
#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

class Page final : public engine::Page {
public:
  /// Room is given out in square cells of this many pixels a side; a row of them is one word.
  static constexpr int kCell = 32;
  static constexpr int kCellsPerSide = 64;
  static constexpr ImageSize kSharedSize{kCell * kCellsPerSide, kCell* kCellsPerSide};

  /// An empty page to be shared.
  explicit Page(SDL_Renderer* renderer);
  /// A page that holds this picture and no other.
  Page(SDL_Renderer* renderer, const Image& image);

  /// Null if the driver has refused it.
  SDL_Texture* texture() const { return texture_.get(); }
  ImageSize size() const { return size_; }
  bool isOpaque() const { return opaque_; }
  int takenCells() const;

  bool hasRoomFor(ImageSize size) const { return findRoom(size).has_value(); }
  /// Uploads the picture to the first place that is free, if there is one.
  std::optional<SDL_Rect> put(const Image& image);
  void free(const SDL_Rect& place);

  /// The parts given new pixels since `settle`, from (0, 0) at the top left to (1, 1), with the margin that
  /// filtering reads; for a page that has not been drawn for a while, maybe more.
  std::span<const SDL_FRect> renewed() const { return renewed_; }
  /// What was drawn of it has been drawn with its pixels as they are now.
  void settle() { renewed_.clear(); }

private:
  Page(SDL_Renderer* renderer, ImageSize size);

  std::optional<SDL_Rect> findRoom(ImageSize size) const;
  /// Takes cells that are free and frees those that are taken.
  void flip(const SDL_Rect& place);
  void upload(const Image& image, const SDL_Rect* place);

  ImageSize size_;
  Owned<SDL_Texture, SDL_DestroyTexture> texture_;
  bool opaque_ = false;
  std::array<std::uint64_t, kCellsPerSide> taken_{};
  std::vector<SDL_FRect> renewed_;
};

}  // namespace platform
