// Lays pictures out side by side under their names, for an artist to look at.
#pragma once

#include <string>
#include <vector>

#include "bake/paint/Studio.h"

namespace bake::paint {

// A pattern may hold * and ?, and is matched against the end of a recipe's name or of its file's path.
// Fonts are shown by a sample. Recipes that cannot be painted are noted in `errors` and left out.
Image contactSheet(const Studio& studio, const Recipes& recipes, const std::vector<std::string>& patterns,
                   Errors& errors);

}  // namespace bake::paint
