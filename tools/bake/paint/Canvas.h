// A Cairo surface to draw on, and the renderer of finished SVG documents.
#pragma once

#include <memory>
#include <string_view>

#include <cairo.h>

#include "bake/core/Image.h"

namespace bake::paint {

template <auto release>
struct Release {
  void operator()(auto* object) const { release(object); }
};

// Owns an object of a C library.
template <typename Object, auto release>
using Owned = std::unique_ptr<Object, Release<release>>;

class Canvas {
public:
  Canvas(int width, int height);

  cairo_t* pen() const { return pen_.get(); }
  // Stretches the document over the whole canvas.
  void drawSvg(std::string_view svg);
  // A larger copy whose edges are crisp again. It suits art made of flat colours.
  Canvas enlarged(int factor) const;
  Image image() const;

private:
  Owned<cairo_surface_t, cairo_surface_destroy> surface_;
  Owned<cairo_t, cairo_destroy> pen_;
};

}  // namespace bake::paint
