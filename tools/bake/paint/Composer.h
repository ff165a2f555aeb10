// Expands a recipe and the painters it calls into one plain SVG document.
#pragma once

#include <string>

#include "bake/core/Scope.h"
#include "bake/paint/Painter.h"
#include "bake/paint/Palette.h"

namespace bake::paint {

// Everything that a picture may be made from.
struct Workshop {
  const Painters& painters;
  const Palette& palette;
  Scope scope;
};

// `layer` is a painter with its parameters, further layers, or both.
std::string composeSvg(const Workshop& workshop, const Value& layer, double width, double height);

}  // namespace bake::paint
