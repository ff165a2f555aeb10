/*
 * Decodes, counts and cuts UTF-8 texts, all by way of take(), so that the three agree on what one
 * character is, even in malformed text.
 */
#include "engine/core/Utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

/// Takes the first character off a text that is not empty.
char32_t take(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  // The leading one bits give the length; a single one marks a continuation byte, which cannot
  // start a character.
  const int byteCount = std::countl_one(lead);
  if (byteCount == 0) return lead;
  if (byteCount == 1 || byteCount > 4) return kReplacement;

  char32_t character = lead & (0x7F >> byteCount);
  for (int i = 1; i < byteCount; ++i) {
    // The byte that does not fit stays in the text and starts the next character: E2 41 gives
    // kReplacement, then A.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return character;
}

}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string characters;
  // Each character takes at least one byte, so this is enough.
  characters.reserve(text.size());
  while (!text.empty()) characters += take(text);
  return characters;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) take(text);
  return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) take(rest);
  // What was taken off is the prefix; a count beyond the end gives the whole text.
  return text.substr(0, text.size() - rest.size());
}

}  // namespace engine::utf8
