#include "platform/video/Atlas.h"

#include <algorithm>
#include <utility>

#include "platform/video/Page.h"

namespace platform {
namespace {

/// Further pages are opened only for pictures that are all in use.
constexpr std::size_t kEnoughPages = 3;
/// On full pages a piece as large as this has a page of its own, where it takes no more than itself, rather
/// than open a shared page that whatever lands on it next would keep.
constexpr std::size_t kLargeOnFullPages = Page::kSharedSize.area() / 64;

std::optional<Atlas::Placed> placeOn(const std::shared_ptr<Page>& page, const Piece& piece) {
  const auto place = page->put(piece.image);
  if (!place) return std::nullopt;
  constexpr float kPixel = 1.f / Page::kSharedSize.width;
  return Atlas::Placed{Atlas::Lease(page.get(), [page, place](Page*) { page->free(*place); }),
                       {static_cast<float>(place->x + piece.border) * kPixel,
                        static_cast<float>(place->y + piece.border) * kPixel, piece.place.width * kPixel,
                        piece.place.height * kPixel}};
}

}  // namespace

Atlas::Placed Atlas::place(const Piece& piece) {
  if (piece.border == 0) return {std::make_shared<Page>(renderer_(), piece.image), {0, 0, 1, 1}};
  do {
    if (auto placed = placeOnSharedPage(piece)) return std::move(*placed);
  } while (shared_.size() >= kEnoughPages && makeRoom_());

  if (shared_.size() >= kEnoughPages && piece.image.size.area() >= kLargeOnFullPages) {
    const auto [width, height] = piece.image.size;
    const auto share = [](float part, int whole) { return part / static_cast<float>(whole); };
    const auto border = static_cast<float>(piece.border);
    return {std::make_shared<Page>(renderer_(), piece.image),
            {share(border, width), share(border, height), share(piece.place.width, width),
             share(piece.place.height, height)}};
  }
  const auto fresh = std::make_shared<Page>(renderer_());
  shared_.insert(shared_.begin(), fresh);
  return placeOn(fresh, piece).value();
}

std::size_t Atlas::bytesToMake(std::span<const Piece> pieces) const {
  const auto live = std::ranges::count_if(shared_, [](const auto& page) { return !page.expired(); });
  std::size_t made = 0;
  bool opensPage = false;
  for (const Piece& piece : pieces) {
    const std::size_t bytes = piece.image.size.area() * sizeof(engine::Color);
    const bool fits = piece.border > 0 && std::ranges::any_of(shared_, [&piece](const auto& page) {
                        const auto shared = page.lock();
                        return shared && shared->hasRoomFor(piece.image.size);
                      });
    if (piece.border == 0 || (!fits && std::cmp_greater_equal(live, kEnoughPages) &&
                              piece.image.size.area() >= kLargeOnFullPages)) {
      made += bytes;
    } else if (!fits) {
      opensPage = true;
    }
  }
  return made + (opensPage ? Page::kSharedSize.area() * sizeof(engine::Color) : 0);
}

void Atlas::openSharedPages() {
  std::erase_if(shared_, [](const auto& page) { return page.expired(); });
  for (const auto& page : shared_) {
    if (opened_.size() < kEnoughPages) opened_.push_back(page.lock());
  }
  while (opened_.size() < kEnoughPages) {
    shared_.push_back(opened_.emplace_back(std::make_shared<Page>(renderer_())));
  }
}

// What is first drawn together tends to be drawn together again, so one page is filled for as long as it has
// room, and then the emptiest.
std::optional<Atlas::Placed> Atlas::placeOnSharedPage(const Piece& piece) {
  std::erase_if(shared_, [](const auto& page) { return page.expired(); });
  if (shared_.empty()) return std::nullopt;
  std::ranges::stable_sort(shared_.begin() + 1, shared_.end(), {},
                           [](const auto& page) { return page.lock()->takenCells(); });
  for (auto& page : shared_) {
    if (auto placed = placeOn(page.lock(), piece)) {
      std::swap(page, shared_.front());
      return placed;
    }
  }
  return std::nullopt;
}

}  // namespace platform
