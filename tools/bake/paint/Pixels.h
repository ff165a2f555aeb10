// Cutting and pasting pictures.
#pragma once

#include "bake/core/Image.h"

namespace bake::paint {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The smallest rectangle that holds every pixel that is not clear; empty if there is none.
PixelRect inkBounds(const Image& image);
Image cropped(const Image& image, PixelRect rect);
void paste(const Image& source, Image& target, int x, int y);

}  // namespace bake::paint
