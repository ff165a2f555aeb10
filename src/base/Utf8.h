// Texts are UTF-8; these count and cut them by character, as a reader counts them.
#pragma once

#include <string>
#include <string_view>

namespace base::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

/// A byte that belongs to no character becomes kReplacement.
std::u32string decode(std::string_view text);
std::string encode(char32_t character);

// A character here is what a reader takes for one, near enough to Unicode's grapheme clusters for names and
// messages: a letter with its accents and vowel signs, an emoji with its skin tone, its variation and the
// emoji joined to it, a flag of two letters. Cutting a text between them never leaves half of one.

std::size_t length(std::string_view text);
/// The first character; empty for an empty text.
std::string_view first(std::string_view text);
/// The first `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);
/// All but the last character.
std::string_view withoutLast(std::string_view text);

}  // namespace base::utf8
