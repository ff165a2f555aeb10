// Reads the numbers of sound recipes, which all have limits.
#pragma once

#include <fmt/core.h>

#include "bake/core/Value.h"

namespace bake::sound {

inline double numberWithin(const Value& value, double lowest, double highest, double fallback = 0) {
  if (!value) return fallback;
  const double number = value.number();
  if (number >= lowest && number <= highest) return number;
  value.fail(fmt::format("{} is not between {} and {}", number, lowest, highest));
}

}  // namespace bake::sound
