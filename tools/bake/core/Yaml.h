// Reads YAML, with anchors and `<<` merges. A `${formula}` needs no quotes, whatever it holds.
#pragma once

#include <string>

#include "bake/core/Value.h"

namespace bake {

Value parseYaml(const std::string& text, const std::string& fileName);

}  // namespace bake
