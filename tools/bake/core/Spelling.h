// Guesses at what a slip of a letter or two in a name meant, so that a fault can say "did you mean".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace bake {

/// Letters added, dropped, changed or swapped with their neighbour.
std::size_t editDistance(std::string_view a, std::string_view b);

/// The known name that `written` is a slip of a letter or two from, if any.
std::optional<std::string_view> nearest(std::string_view written, const std::vector<std::string_view>& known);

}  // namespace bake
