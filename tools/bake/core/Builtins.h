// The functions that every formula may call.
#pragma once

#include <string_view>

#include "bake/core/Scope.h"

namespace bake {

Value callBuiltin(std::string_view name, const Value::List& arguments, const Scope& scope);

}  // namespace bake
