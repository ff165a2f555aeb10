// Pictures in memory, and the PNG and JPEG files that they come from.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace platform {

/// A file that claims a longer side is refused rather than allowed to exhaust the memory.
inline constexpr int kMaxImageSide = 8192;

struct ImageSize {
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(ImageSize, ImageSize) = default;

  constexpr std::size_t area() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

struct Image {
  ImageSize size;
  std::vector<engine::Color> pixels;  ///< Row by row from the top left.

  Image() = default;
  explicit Image(ImageSize imageSize, engine::Color fill = {}) : size(imageSize), pixels(size.area(), fill) {}

  engine::Color& at(int x, int y) { return pixels[ImageSize{size.width, y}.area() + x]; }
  engine::Color at(int x, int y) const { return pixels[ImageSize{size.width, y}.area() + x]; }
  std::span<const engine::Color> row(int y) const {
    return std::span(pixels).subspan(ImageSize{size.width, y}.area(), size.width);
  }
  bool isOpaque() const;
  void premultiply();
};

/// The picture at another size, no larger, as the graphics driver's linear filter shows it when it draws the
/// whole picture over exactly that many pixels: each pixel is the picture sampled at that pixel's centre.
Image resampled(const Image& picture, ImageSize size);

/// Reads the file's header only. Nothing unless it is a PNG or JPEG picture of a sane size.
std::optional<ImageSize> readImageSize(const std::filesystem::path& file);
/// With straight alpha, as the file has it, and `margin` clear pixels around it.
std::optional<Image> decodeImage(const std::filesystem::path& file, int margin = 0);
/// Whether `decodeImage` would read every pixel of the file; in the memory of one row of them.
bool decodesWhole(const std::filesystem::path& file);
/// A picture of `size` at half that size, premultiplied, as `resampled` would make it of the whole picture,
/// decoded two rows at a time so that it is never held whole. Nothing for a damaged file, one of another
/// size, or a PNG file other than of plain 8-bit RGBA rows.
std::optional<Image> decodeHalved(const std::filesystem::path& file, ImageSize size);
/// The rows of a PNG file of `size`, top first, with straight alpha as `decodeImage` gives them, each in turn
/// in the memory of one row, which `take` may change. False for a damaged file, one of another size, or one
/// other than of plain 8-bit RGBA rows, as for `decodeHalved`.
bool decodeRows(const std::filesystem::path& file, ImageSize size,
                const std::function<void(std::span<engine::Color>)>& take);
bool savePng(const Image& image, const std::filesystem::path& file);

}  // namespace platform
