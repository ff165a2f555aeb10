// Particle effects: from a recipe to the property list that an emitter loads.
#pragma once

#include <string>

#include "bake/Catalog.h"

namespace bake {

std::string compileParticles(const Recipe& recipe, const Catalog& catalog);

}  // namespace bake
