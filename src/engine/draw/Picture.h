// A picture that nodes can show: a whole texture, or a frame of a sheet.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/Renderer.h"

namespace engine {

struct Picture {
  static Picture whole(std::string name, std::shared_ptr<Texture> texture) {
    const Size pixels = texture->pixelSize();
    const Size size{pixels.width / kPixelsPerPoint, pixels.height / kPixelsPerPoint};
    return {std::move(name), std::move(texture), size, Rect::of(size), {0, 1, 1, -1}};
  }

  std::string name;
  std::shared_ptr<Texture> texture;  ///< None when there is nothing to draw.
  Size size;                         ///< In points, with the clear margin that a sheet leaves out.
  Rect inked;                        ///< The part that the texture holds.
  Rect uv;  ///< Where it holds it, from the lower left corner: the height is negative.
};

}  // namespace engine
