#include "platform/video/Atlas.h"

#include "platform/video/Page.h"

namespace platform {
namespace {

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
  if (piece.border == 0) return {std::make_shared<Page>(mRenderer(), piece.image), {0, 0, 1, 1}};

  std::erase_if(mShared, [](const auto& page) { return page.expired(); });
  for (const auto& page : mShared) {
    if (auto placed = placeOn(page.lock(), piece)) return std::move(*placed);
  }
  const auto fresh = std::make_shared<Page>(mRenderer());
  mShared.push_back(fresh);
  return placeOn(fresh, piece).value();
}

}  // namespace platform
