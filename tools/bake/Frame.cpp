/*
 * Cuts a picture to the box of its visible pixels and packs the result for the cache. trim keeps
 * the offset and the full size beside the cut image; serialize writes these as six ints before the
 * compressed pixels, and deserialize must read them in the same order.
 */
#include "bake/Frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

namespace bake {
namespace {

using Header = std::array<int, 6>;

}  // namespace

Frame Frame::trim(const Image& whole) {
  int left = whole.width;
  int top = whole.height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < whole.height; ++y) {
    for (int x = 0; x < whole.width; ++x) {
      if (whole.at(x, y)[3] == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  // `right` is still 0 only if no pixel is visible; the image then stays empty.
  if (right == 0) return {.fullWidth = whole.width, .fullHeight = whole.height};

  // One clear pixel of the margin stays, so that a turned or scaled sprite keeps a smooth edge.
  left = std::max(left - 1, 0);
  top = std::max(top - 1, 0);
  // With visible columns 3 to 5 of 10, left is 2 and right is 6, so the width is 7 - 2 = 5.
  Image image(std::min(right + 1, whole.width) - left, std::min(bottom + 1, whole.height) - top);
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(whole.at(left, top + y), image.width * Image::kChannels, image.at(0, y));
  }
  return {std::move(image), left, top, whole.width, whole.height};
}

std::string Frame::serialize() const {
  const Header header{image.width, image.height, left, top, fullWidth, fullHeight};
  uLongf size = compressBound(image.pixels.size());
  std::string bytes(sizeof header + size, '\0');
  std::memcpy(bytes.data(), header.data(), sizeof header);
  compress2(reinterpret_cast<Bytef*>(bytes.data() + sizeof header), &size, image.pixels.data(),
            image.pixels.size(), Z_BEST_SPEED);
  // compress2 has set `size` to the bytes it wrote, so the unused rest of the bound goes.
  bytes.resize(sizeof header + size);
  return bytes;
}

Frame Frame::deserialize(const std::string& bytes) {
  Header header{};
  std::memcpy(header.data(), bytes.data(), sizeof header);
  Frame frame{Image(header[0], header[1]), header[2], header[3], header[4], header[5]};
  uLongf size = frame.image.pixels.size();
  const auto* packed = reinterpret_cast<const Bytef*>(bytes.data() + sizeof header);
  // An empty frame has no pixels to unpack.
  if (size > 0 &&
      uncompress(frame.image.pixels.data(), &size, packed, bytes.size() - sizeof header) != Z_OK) {
    throw std::runtime_error("the cache holds a damaged frame");
  }
  return frame;
}

}  // namespace bake
