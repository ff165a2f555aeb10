// Values as JSON text.
#pragma once

#include <string>

#include "bake/core/Value.h"

namespace bake {

// A member of a map that is being put together for output.
inline Value::Entry member(std::string key, Value value) {
  return {std::move(key), std::move(value)};
}

std::string toJson(const Value& value);

}  // namespace bake
