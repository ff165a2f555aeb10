/*
 * Keeps a static texture and, for a shared page, a bitmap of its cells: one 64-bit word a row, a
 * set bit for a taken cell. Putting a picture finds room, marks it and uploads the pixels; freeing
 * clears the same bits. Uploads also note which parts changed, until the caller settles the page.
 */
#include "platform/video/Page.h"

#include <bit>

#include "engine/core/Log.h"

namespace platform {
namespace {

int cellsFor(int pixels) {
  // Rounds up: 33 pixels take two cells.
  return (pixels + Page::kCell - 1) / Page::kCell;
}

/// Past so many parts given new pixels, the whole page counts as new.
constexpr std::size_t kMostRenewed = 64;

}  // namespace

Page::Page(SDL_Renderer* renderer, ImageSize size)
    : size_(size),
      texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width,
                                 size.height)) {
  if (!texture_) engine::log("No texture of {} by {}: {}", size.width, size.height, SDL_GetError());
}

Page::Page(SDL_Renderer* renderer) : Page(renderer, kSharedSize) {}

Page::Page(SDL_Renderer* renderer, const Image& image) : Page(renderer, image.size) {
  opaque_ = image.isOpaque();
  upload(image, nullptr);
}

int Page::takenCells() const {
  int count = 0;
  for (const std::uint64_t row : taken_) count += std::popcount(row);
  return count;
}

std::optional<SDL_Rect> Page::put(const Image& image) {
  const auto place = findRoom(image.size);
  if (!place) return std::nullopt;
  flip(*place);
  upload(image, &*place);
  return place;
}

void Page::free(const SDL_Rect& place) {
  // Must be a place that `put` gave and that is still taken, as a second flip would take the cells
  // again.
  flip(place);
}

std::optional<SDL_Rect> Page::findRoom(ImageSize size) const {
  const int columns = cellsFor(size.width);
  const int rows = cellsFor(size.height);
  for (int top = 0; top + rows <= kCellsPerSide; ++top) {
    std::uint64_t starts = ~std::uint64_t{0};
    for (int row = top; row < top + rows && starts != 0; ++row) starts &= ~taken_[row];
    // A column stays a possible start only if the next one is too, as often as the picture is wide.
    for (int column = 1; column < columns && starts != 0; ++column) starts &= starts >> 1;
    // The lowest bit is the leftmost column. With only columns 0, 2 and 3 free, a picture 40 wide
    // needs two: 1101 & 0110 leaves 0100, so x is 64.
    if (starts != 0) return SDL_Rect{std::countr_zero(starts) * kCell, top * kCell, size.width, size.height};
  }
  return std::nullopt;
}

void Page::flip(const SDL_Rect& place) {
  // For x 64 and width 70, three bits shifted by two: columns 2 to 4.
  const std::uint64_t columns = ~std::uint64_t{0} >> (kCellsPerSide - cellsFor(place.w)) << place.x / kCell;
  for (int row = 0; row < cellsFor(place.h); ++row) taken_[place.y / kCell + row] ^= columns;
}

void Page::upload(const Image& image, const SDL_Rect* place) {
  if (!texture_) return;
  SDL_UpdateTexture(texture(), place, image.pixels.data(),
                    image.size.width * static_cast<int>(sizeof(engine::Color)));
  const auto width = static_cast<float>(size_.width);
  const auto height = static_cast<float>(size_.height);
  // With 64 parts noted, the next upload replaces them all by the whole page.
  if (!place || renewed_.size() >= kMostRenewed) {
    renewed_.assign(1, {0, 0, 1, 1});
  } else {
    // Filtering reads a pixel beyond what a picture's corners show.
    renewed_.push_back({static_cast<float>(place->x - 1) / width, static_cast<float>(place->y - 1) / height,
                        static_cast<float>(place->w + 2) / width, static_cast<float>(place->h + 2) / height});
  }
}

}  // namespace platform
