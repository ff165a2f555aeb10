// Values as XML property lists.
#pragma once

#include <string>

#include "bake/core/Value.h"

namespace bake {

// A whole number is written as an integer unless it stands under one of `realKeys`.
std::string toPlist(const Value& value, const std::vector<std::string_view>& realKeys = {});

}  // namespace bake
