// Texts are UTF-8; these count and cut them by character.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

/// A byte that belongs to no character becomes kReplacement.
std::u32string decode(std::string_view text);
std::size_t length(std::string_view text);
/// The first `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);

}  // namespace engine::utf8
