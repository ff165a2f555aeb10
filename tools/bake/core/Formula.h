// The formulas of the source files, and texts with `${formula}` in them. docs/content.md has the language.
#pragma once

#include <string>
#include <string_view>

#include "bake/core/Scope.h"

namespace bake {

Value evaluate(std::string_view formula, const Scope& scope, Where where);

// As a condition: false, 0, nothing, an empty text and an empty list are false.
bool isTrue(const Value& value);

// `text` with each `${formula}` replaced by its result. `where` is the place of its first line. `given`, if
// asked for, becomes the place of a result that was given in another file, such as a layout's `with`.
std::string interpolate(std::string_view text, const Scope& scope, Where where, Where* given = nullptr);

// The position of the brace that closes the `${` at `start`, or npos.
size_t endOfFormula(std::string_view text, size_t start);

}  // namespace bake
