// The makers of a whole bake: the painters' studio, the fonts that it letters and the sound maker.
#pragma once

#include "bake/Baker.h"

namespace bake {

Makers allMakers(const Sources& sources, const Recipes& recipes);

}  // namespace bake
