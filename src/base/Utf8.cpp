/*
 * Splits UTF-8 text into what a reader sees as single characters, each of which may be several
 * code points. take reads one code point and takeCharacter joins to it the ones that belong with
 * it; length, prefix and withoutLast count in those characters, while decode and encode work on
 * plain code points. Broken bytes become kReplacement and never stop the walk, since each step
 * takes at least one byte.
 */
#include "base/Utf8.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace base::utf8 {
namespace {

constexpr char32_t kJoiner = U'\u200D';

/// Marks that go with the character before them: accents, vowel signs and points, variation selectors, skin
/// tones, the joiners and the tags of a subdivision's flag.
constexpr std::pair<char32_t, char32_t> kExtending[]{
    {0x0300, 0x036F},   {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0711, 0x0711},
    {0x0730, 0x074A},   {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0981, 0x0983}, {0x09BC, 0x09BC}, {0x09BE, 0x09CD},   {0x0A01, 0x0A03},
    {0x0A3C, 0x0A51},   {0x0A70, 0x0A71}, {0x0A81, 0x0A83}, {0x0ABC, 0x0ACD},   {0x0B01, 0x0B03},
    {0x0B3C, 0x0B57},   {0x0BBE, 0x0BCD}, {0x0C00, 0x0C04}, {0x0C3E, 0x0C56},   {0x0C81, 0x0C83},
    {0x0CBC, 0x0CD6},   {0x0D00, 0x0D03}, {0x0D3E, 0x0D57}, {0x0DCA, 0x0DDF},   {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},
    {0x3099, 0x309A},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

// Both ends of a range belong to it, so a single mark is listed with the same value twice.
bool extends(char32_t character) {
  return std::ranges::any_of(kExtending, [character](const auto& range) {
    return character >= range.first && character <= range.second;
  });
}

// Two of these letters side by side make one flag.
bool isRegionalIndicator(char32_t character) {
  return character >= 0x1F1E6 && character <= 0x1F1FF;
}

/// Takes the first code point off a text that is not empty.
char32_t take(std::string_view& text) {
  // A plain char may be signed, and the bits of the lead byte are needed as they are.
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  // The leading one bits give the length: 0xE2 is 11100010, so three bytes. None means ASCII. A
  // single one marks a continuation byte, which can't start a character.
  const int byteCount = std::countl_one(lead);
  if (byteCount == 0) return lead;
  if (byteCount == 1 || byteCount > 4) return kReplacement;

  // Keeps the lead byte's payload. For E2 82 AC, the mask 0x7F >> 3 is 0x0F and leaves 2; the next
  // bytes add six bits each, giving 0x82 and then 0x20AC.
  char32_t character = lead & (0x7F >> byteCount);
  for (int i = 1; i < byteCount; ++i) {
    // The byte that doesn't fit stays in the text, so E2 followed by "A" gives one replacement and
    // then the "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return character;
}

/// Takes the first character off a text that is not empty.
void takeCharacter(std::string_view& text) {
  const char32_t first = take(text);
  // A line break takes no marks: an accent after it starts a character of its own.
  if (first == U'\n') return;
  char32_t last = first;
  // Alone holds only for the second code point, so flags pair up: four regional indicators make
  // two characters, not one.
  for (bool alone = true; !text.empty(); alone = false) {
    // Reads ahead on a copy, so a code point that doesn't join stays in the text for the next
    // call.
    std::string_view rest = text;
    const char32_t next = take(rest);
    const bool joins = extends(next) || last == kJoiner || (alone && first == U'\r' && next == U'\n') ||
                       (alone && isRegionalIndicator(first) && isRegionalIndicator(next));
    if (!joins) return;
    last = next;
    text = rest;
  }
}

}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string characters;
  // A code point takes at least one byte, so the byte count is always enough.
  characters.reserve(text.size());
  while (!text.empty()) characters += take(text);
  return characters;
}

// The reverse of take: 0x20AC falls in the three-byte range and gives E2 82 AC. The last branch
// has room for four bytes, so the value must not be above 0x10FFFF.
std::string encode(char32_t character) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (character < 0x80) return {byte(character)};
  if (character < 0x800) return {byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))};
  if (character < 0x10000)
    return {byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)),
            byte(0x80 | (character & 0x3F))};
  return {byte(0xF0 | character >> 18), byte(0x80 | (character >> 12 & 0x3F)),
          byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
}

// An "e" followed by U+0301 is three bytes and two code points, but counts as 1.
std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) takeCharacter(text);
  return count;
}

std::string_view first(std::string_view text) {
  return prefix(text, 1);
}

// A count beyond the end gives the whole text. The result is a view into the caller's text and
// lives no longer than that.
std::string_view prefix(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) takeCharacter(rest);
  return text.substr(0, text.size() - rest.size());
}

// Walks from the front, because whether a code point starts a character depends on those before
// it. For "ab" lastStart goes from 0 to 1, which leaves "a"; an empty text stays empty.
std::string_view withoutLast(std::string_view text) {
  std::string_view rest = text;
  std::size_t lastStart = 0;
  while (!rest.empty()) {
    lastStart = text.size() - rest.size();
    takeCharacter(rest);
  }
  return text.substr(0, lastStart);
}

}  // namespace base::utf8
