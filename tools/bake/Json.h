// Values as JSON text.
#pragma once

#include <string>

#include "bake/core/Value.h"

namespace bake {

std::string toJson(const Value& value);

}  // namespace bake
