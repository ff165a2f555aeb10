// A picture in memory, and its file forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

inline constexpr int kPixelsPerPoint = 2;

struct Image {
  static constexpr int kChannels = 4;

  Image() = default;
  Image(int width, int height) : width(width), height(height), pixels(size_t(width) * height * kChannels) {}

  uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * width + x) * kChannels; }
  const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * kChannels; }

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // red, green, blue and straight alpha; rows from the top
};

std::string encodePng(const Image& image);
// Whatever is not opaque is laid over black.
std::string encodeJpeg(const Image& image);

}  // namespace bake
