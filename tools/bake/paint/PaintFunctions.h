// The functions that painters may call besides those of every formula.
#pragma once

#include <functional>
#include <string>

#include "bake/core/Image.h"
#include "bake/core/Scope.h"
#include "bake/paint/Painter.h"
#include "bake/paint/Palette.h"

namespace bake::paint {

using PictureSource = std::function<Image(const std::string& name)>;

bool isPictureName(std::string_view name);

// The functions refer to the palette and the painters, which must outlive them.
Functions paintFunctions(const Palette& palette, const Painters& painters, PictureSource pictures);

}  // namespace bake::paint
