// The loose forms in which painters take their values: "1 2" in a template is [1, 2] in a recipe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/core/Value.h"

namespace bake::paint {

// A fault in a recipe or a painter; it is put down to the recipe.
struct PaintError : Error {
  explicit PaintError(const std::string& message) : Error({}, message) {}
};

// The pieces of a text between separators, without their outer spaces and without empty ones.
std::vector<std::string> split(std::string_view text, char separator);

// The items of a list, or the words of a text.
Value::List words(const Value& value);

// A list with spaces between its items, as SVG wants it. Nothing is the empty text.
std::string spelled(const Value& value);

}  // namespace bake::paint
