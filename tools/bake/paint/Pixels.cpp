/*
 * Finds the inked part of an image and copies rectangles between images row by row; callers must
 * keep the rectangles inside the images.
 */
#include "bake/paint/Pixels.h"

#include <algorithm>

namespace bake::paint {

PixelRect inkBounds(const Image& image) {
  // The edges start inside out, so the first inked row sets all four.
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    int first = 0, last = image.width - 1;
    while (first <= last && image.at(first, y)[3] == 0) ++first;
    if (first > last) continue;
    while (image.at(last, y)[3] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // No row held ink, so bottom is still -1.
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Image cropped(const Image& image, PixelRect rect) {
  Image part(rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y) {
    std::copy_n(image.at(rect.x, rect.y + y), rect.width * Image::kChannels, part.at(0, y));
  }
  return part;
}

void paste(const Image& source, Image& target, int x, int y) {
  for (int row = 0; row < source.height; ++row) {
    // Overwrites the target, even with clear pixels; nothing is blended.
    std::copy_n(source.at(0, row), source.width * Image::kChannels, target.at(x, y + row));
  }
}

}  // namespace bake::paint
