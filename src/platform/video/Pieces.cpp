#include "platform/video/Pieces.h"

#include <algorithm>

#include "platform/video/Page.h"

namespace platform {
namespace {

constexpr int kBorder = 1;
constexpr std::size_t kLeastAreaToCut = ImageSize{384, 384}.area();
/// A larger piece would leave too little of a page to the others.
constexpr std::size_t kMostAreaToShare = Page::kSharedSize.area() / 3;
/// A wider one finds room only in rows that are nearly empty, so it would soon open a page, which any
/// lasting piece on it then keeps for good.
constexpr int kWidestToShare = Page::kSharedSize.width / 2;
constexpr int kBandHeight = 2 * Page::kCell - 2 * kBorder;
constexpr int kNarrowestGap = 2 * Page::kCell;

/// In pixels; `right` and `bottom` lie outside.
struct Area {
  int left, top, right, bottom;

  ImageSize size() const { return {right - left, bottom - top}; }
  engine::Rect rect() const {
    return engine::Rect::between({static_cast<float>(left), static_cast<float>(top)},
                                 {static_cast<float>(right), static_cast<float>(bottom)});
  }
};

Piece bordered(const Image& picture, const Area& area) {
  const auto [width, height] = area.size();
  Piece piece{area.rect(), kBorder, Image({width + 2 * kBorder, height + 2 * kBorder})};
  for (int y = 0; y < piece.image.size.height; ++y) {
    const int from = std::clamp(area.top + y - kBorder, 0, picture.size.height - 1);
    const std::span<const engine::Color> source = picture.row(from);
    piece.image.at(0, y) = source[std::max(area.left - 1, 0)];
    std::ranges::copy(source.subspan(area.left, width), &piece.image.at(kBorder, y));
    piece.image.at(kBorder + width, y) = source[std::min(area.right, picture.size.width - 1)];
  }
  return piece;
}

/// Adds the stretches of one band. Filtering spreads ink by a pixel, so each reaches that much further.
void addInkedStretches(const Image& picture, int top, int bottom, std::vector<Area>& stretches) {
  const auto [width, height] = picture.size;
  std::vector<std::uint8_t> ink(width);
  for (int y = std::max(top - 1, 0); y < std::min(bottom + 1, height); ++y) {
    std::ranges::transform(picture.row(y), ink, ink.begin(),
                           [](engine::Color pixel, std::uint8_t seen) { return seen | pixel.a; });
  }
  const std::size_t before = stretches.size();
  for (int x = 0; x < width; ++x) {
    if (ink[x] == 0) continue;
    if (stretches.size() == before || x - stretches.back().right > kNarrowestGap) {
      stretches.push_back({std::max(x - 1, 0), top, 0, bottom});
    }
    stretches.back().right = std::min(x + 2, width);
  }
}

/// Nothing unless they leave out at least half of the picture.
std::optional<std::vector<Area>> inkedStretches(const Image& picture) {
  std::vector<Area> stretches;
  std::size_t kept = 0;
  for (int top = 0; top < picture.size.height; top += kBandHeight) {
    std::size_t next = stretches.size();
    addInkedStretches(picture, top, std::min(top + kBandHeight, picture.size.height), stretches);
    for (; next < stretches.size(); ++next) kept += stretches[next].size().area();
    if (kept > picture.size.area() / 2) return std::nullopt;
  }
  return stretches;
}

bool mayCut(ImageSize size) {
  return size.area() >= kLeastAreaToCut && size.width + 2 * kBorder <= Page::kSharedSize.width;
}

bool mayShare(ImageSize size) {
  return size.area() <= kMostAreaToShare && size.width + 2 * kBorder <= kWidestToShare &&
         size.height + 2 * kBorder <= Page::kSharedSize.height;
}

/// Repeats the edges of the picture in its margin.
Piece framed(Image withMargin) {
  auto& [size, pixels] = withMargin;
  const auto width = static_cast<std::size_t>(size.width);
  for (int y = kBorder; y < size.height - kBorder; ++y) {
    withMargin.at(0, y) = withMargin.at(kBorder, y);
    withMargin.at(size.width - 1, y) = withMargin.at(size.width - 1 - kBorder, y);
  }
  std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(width), width, pixels.begin());
  std::copy_n(pixels.end() - static_cast<std::ptrdiff_t>(2 * width), width,
              pixels.end() - static_cast<std::ptrdiff_t>(width));
  const engine::Rect place{0, 0, static_cast<float>(size.width - 2 * kBorder),
                           static_cast<float>(size.height - 2 * kBorder)};
  return {place, kBorder, std::move(withMargin)};
}

Image withoutMargin(const Image& image, int margin) {
  Image inner({image.size.width - 2 * margin, image.size.height - 2 * margin});
  for (int y = 0; y < inner.size.height; ++y) {
    std::ranges::copy(image.row(y + margin).subspan(margin, inner.size.width), &inner.at(0, y));
  }
  return inner;
}

}  // namespace

int marginFor(ImageSize size) {
  return !mayCut(size) && mayShare(size) ? kBorder : 0;
}

std::vector<Piece> cutIntoPieces(Image premultiplied, int margin) {
  if (margin != 0) {
    const ImageSize inner{premultiplied.size.width - 2 * margin, premultiplied.size.height - 2 * margin};
    if (margin == marginFor(inner)) return {framed(std::move(premultiplied))};
    // The file has changed since its size was read.
    premultiplied = withoutMargin(premultiplied, margin);
  }
  const ImageSize size = premultiplied.size;
  const Area whole{0, 0, size.width, size.height};

  std::vector<Piece> pieces;
  if (const auto stretches = mayCut(size) ? inkedStretches(premultiplied) : std::nullopt) {
    for (const Area& stretch : *stretches) pieces.push_back(bordered(premultiplied, stretch));
  } else if (mayShare(size)) {
    pieces.push_back(bordered(premultiplied, whole));
  } else {
    pieces.push_back({whole.rect(), 0, std::move(premultiplied)});
  }
  return pieces;
}

}  // namespace platform
