// A picture on its way into a sheet, with its clear margin trimmed off.
#pragma once

#include <string>

#include "bake/core/Image.h"

namespace bake {

struct Frame {
  static Frame trim(const Image& whole);

  // The form in which the cache holds a frame.
  std::string serialize() const;
  static Frame deserialize(const std::string& bytes);

  Image image;  // empty if the picture is wholly clear
  int left = 0;
  int top = 0;
  int fullWidth = 0;
  int fullHeight = 0;
};

}  // namespace bake
