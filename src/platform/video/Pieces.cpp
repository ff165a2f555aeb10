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

/// A picture's own pixels, within the margin that its decoding may have left around them for a border, or
/// the few of its rows that `image` holds from `firstRow` on while it is cut as it is decoded.
struct Picture {
  const Image& image;
  int margin = 0;
  ImageSize whole = {image.size.width - 2 * margin, image.size.height - 2 * margin};
  int firstRow = 0;

  ImageSize size() const { return whole; }
  std::span<const engine::Color> row(int y) const {
    return image.row(y - firstRow + margin)
        .subspan(static_cast<std::size_t>(margin), static_cast<std::size_t>(image.size.width - 2 * margin));
  }
};

Piece bordered(const Picture& picture, const Area& area) {
  const auto [width, height] = area.size();
  const ImageSize whole = picture.size();
  Piece piece{area.rect(), kBorder, Image({width + 2 * kBorder, height + 2 * kBorder})};
  for (int y = 0; y < piece.image.size.height; ++y) {
    const int from = std::clamp(area.top + y - kBorder, 0, whole.height - 1);
    const std::span<const engine::Color> source = picture.row(from);
    piece.image.at(0, y) = source[std::max(area.left - 1, 0)];
    std::ranges::copy(source.subspan(area.left, width), &piece.image.at(kBorder, y));
    piece.image.at(kBorder + width, y) = source[std::min(area.right, whole.width - 1)];
  }
  return piece;
}

/// Adds the stretches of one band. Filtering spreads ink by a pixel, so each reaches that much further.
void addInkedStretches(const Picture& picture, int top, int bottom, std::vector<Area>& stretches) {
  const auto [width, height] = picture.size();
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
std::optional<std::vector<Area>> inkedStretches(const Picture& picture) {
  const ImageSize size = picture.size();
  std::vector<Area> stretches;
  std::size_t kept = 0;
  for (int top = 0; top < size.height; top += kBandHeight) {
    std::size_t next = stretches.size();
    addInkedStretches(picture, top, std::min(top + kBandHeight, size.height), stretches);
    for (; next < stretches.size(); ++next) kept += stretches[next].size().area();
    if (kept > size.area() / 2) return std::nullopt;
  }
  return stretches;
}

/// Where a row's opaque pixels that include `middle` begin and end; nothing where that pixel is not opaque.
std::pair<int, int> opaqueRun(const Image& image, int y, int middle, int left, int right) {
  const std::span<const engine::Color> row = image.row(y);
  if (row[static_cast<std::size_t>(middle)].a != 255) return {middle, middle};
  int begin = middle;
  while (begin > left && row[static_cast<std::size_t>(begin - 1)].a == 255) --begin;
  int end = middle + 1;
  while (end < right && row[static_cast<std::size_t>(end)].a == 255) ++end;
  return {begin, end};
}

/// A large rectangle of opaque pixels around the middle of `area`; empty if there is none. It grows a row at
/// a time from the middle row, upwards or downwards as keeps it wider; a frame, a box or a panel with rounded
/// corners gives most of itself.
Area opaqueMiddle(const Image& image, const Area& area) {
  constexpr int kLeastSide = 128 + 2;
  const auto [width, height] = area.size();
  if (width < kLeastSide || height < kLeastSide) return {};
  const int middle = area.left + width / 2;
  const auto run = [&](int y) { return opaqueRun(image, y, middle, area.left, area.right); };
  int top = area.top + height / 2;
  int bottom = top + 1;
  auto [left, right] = run(top);
  Area best{};
  while (right - left >= kLeastSide) {
    const auto above = top > area.top ? run(top - 1) : std::pair{middle, middle};
    const auto below = bottom < area.bottom ? run(bottom) : std::pair{middle, middle};
    const int widthAbove = std::min(right, above.second) - std::max(left, above.first);
    const int widthBelow = std::min(right, below.second) - std::max(left, below.first);
    if (std::max(widthAbove, widthBelow) < kLeastSide) break;
    const bool upwards = widthAbove >= widthBelow;
    const auto [first, last] = upwards ? above : below;
    (upwards ? top : bottom) += upwards ? -1 : 1;
    left = std::max(left, first);
    right = std::min(right, last);
    const Area grown{left, top, right, bottom};
    if (bottom - top >= kLeastSide && grown.size().area() > best.size().area()) best = grown;
  }
  return best;
}

}  // namespace

/// In the picture's pixels, for a piece with a page of its own: on a page shared with others, a piece drawn
/// in two batches would part those of its neighbours. One that is opaque throughout needs none either, as
/// its page is opaque.
void findOpaqueMiddle(Piece& piece) {
  piece.opaque = {};
  const int border = piece.border;
  if (border != 0) return;
  const Area inImage{border, border, piece.image.size.width - border, piece.image.size.height - border};
  const Area opaque = opaqueMiddle(piece.image, inImage);
  if (opaque.size().area() == 0) return;
  if (border == 0 && opaque.left == inImage.left && opaque.top == inImage.top &&
      opaque.right == inImage.right && opaque.bottom == inImage.bottom) {
    return;
  }
  // A piece held smaller than the picture has fewer pixels than its place.
  const float across = piece.place.width / static_cast<float>(inImage.size().width);
  const float down = piece.place.height / static_cast<float>(inImage.size().height);
  piece.opaque = {piece.place.x + static_cast<float>(opaque.left + 1 - border) * across,
                  piece.place.y + static_cast<float>(opaque.top + 1 - border) * down,
                  static_cast<float>(opaque.right - opaque.left - 2) * across,
                  static_cast<float>(opaque.bottom - opaque.top - 2) * down};
}

namespace {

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

bool staysWhole(const Image& premultiplied) {
  return !mayCut(premultiplied.size) || !inkedStretches(Picture{premultiplied});
}

bool keepsAPageOfItsOwn(ImageSize size) {
  return !mayShare(size);
}

int marginFor(ImageSize size) {
  return mayShare(size) ? kBorder : 0;
}

namespace {

// A picture that may share a page comes with a margin for its border, so that one kept whole becomes its
// piece where it lies rather than being copied into one; a mostly clear one is cut from within the margin.
std::vector<Piece> cutIntoPlainPieces(Image premultiplied, int margin) {
  if (margin != 0) {
    const ImageSize inner{premultiplied.size.width - 2 * margin, premultiplied.size.height - 2 * margin};
    if (margin != marginFor(inner)) {
      // The file has changed since its size was read.
      premultiplied = withoutMargin(premultiplied, margin);
      margin = 0;
    }
  }
  const Picture picture{premultiplied, margin};
  const ImageSize size = picture.size();
  const Area whole{0, 0, size.width, size.height};

  std::vector<Piece> pieces;
  if (const auto stretches = mayCut(size) ? inkedStretches(picture) : std::nullopt) {
    for (const Area& stretch : *stretches) pieces.push_back(bordered(picture, stretch));
  } else if (margin != 0) {
    pieces.push_back(framed(std::move(premultiplied)));
  } else if (mayShare(size)) {
    pieces.push_back(bordered(picture, whole));
  } else {
    pieces.push_back({whole.rect(), 0, std::move(premultiplied)});
  }
  return pieces;
}

}  // namespace

bool cutsAsDecoded(ImageSize size) {
  return mayCut(size);
}

RowCutter::RowCutter(ImageSize size, int margin)
    : size_(size), margin_(margin), rows_({size.width, kBandHeight + 2 * kBorder}) {}

void RowCutter::add(std::span<engine::Color> row) {
  if (whole_) {
    std::ranges::transform(row, &rows_.at(margin_, margin_ + rowsRead_++),
                           [](engine::Color pixel) { return pixel.premultiplied(); });
    return;
  }
  std::ranges::transform(row, &rows_.at(0, rowsRead_++ - firstRow_),
                         [](engine::Color pixel) { return pixel.premultiplied(); });
  // Filtering spreads ink by a row, so a band is cut once the row after it has come too.
  const int bandBottom = std::min(bandTop_ + kBandHeight, size_.height);
  if (rowsRead_ >= std::min(bandBottom + 1, size_.height)) cutBand();
}

void RowCutter::cutBand() {
  const Picture picture{rows_, 0, size_, firstRow_};
  const int bottom = std::min(bandTop_ + kBandHeight, size_.height);
  std::vector<Area> stretches;
  addInkedStretches(picture, bandTop_, bottom, stretches);
  for (const Area& stretch : stretches) kept_ += stretch.size().area();
  // Not mostly clear, as soon as that is certain; or where the bands so far are mostly ink a quarter of the
  // way down, which an opaque picture is, so that it is held whole early on rather than twice over at the
  // end.
  const bool mostlyInk = 2 * kept_ > ImageSize{size_.width, bottom}.area() && 4 * bottom >= size_.height;
  if (2 * kept_ > size_.area() || mostlyInk) return gatherWhole();
  for (const Area& stretch : stretches) pieces_.push_back(bordered(picture, stretch));
  bandTop_ = bottom;
  if (bandTop_ >= size_.height) return;
  // The next band reads from the row before it, which this band's last row is.
  const int keepFrom = bandTop_ - kBorder;
  for (int y = keepFrom; y < rowsRead_; ++y) {
    std::ranges::copy(rows_.row(y - firstRow_), &rows_.at(0, y - keepFrom));
  }
  firstRow_ = keepFrom;
}

// What lies outside the stretches is clear, and so black once premultiplied: the pieces and the rows not yet
// cut give every pixel of the picture so far.
void RowCutter::gatherWhole() {
  Image whole({size_.width + 2 * margin_, size_.height + 2 * margin_}, {0, 0, 0, 0});
  for (const Piece& piece : std::exchange(pieces_, {})) {
    const auto [width, height] =
        ImageSize{static_cast<int>(piece.place.width), static_cast<int>(piece.place.height)};
    for (int y = 0; y < height; ++y) {
      std::ranges::copy(
          piece.image.row(y + piece.border).subspan(static_cast<std::size_t>(piece.border), width),
          &whole.at(margin_ + static_cast<int>(piece.place.x),
                    margin_ + static_cast<int>(piece.place.y) + y));
    }
  }
  for (int y = firstRow_; y < rowsRead_; ++y) {
    std::ranges::copy(rows_.row(y - firstRow_), &whole.at(margin_, margin_ + y));
  }
  rows_ = std::move(whole);
  whole_ = true;
}

std::vector<Piece> RowCutter::finish() && {
  if (whole_) return cutIntoPieces(std::move(rows_), margin_);
  return std::move(pieces_);
}

std::vector<Piece> cutIntoPieces(Image premultiplied, int margin) {
  std::vector<Piece> pieces = cutIntoPlainPieces(std::move(premultiplied), margin);
  for (Piece& piece : pieces) findOpaqueMiddle(piece);
  return pieces;
}

}  // namespace platform
