#include <gmock/gmock.h>

#include "base/Utf8.h"

namespace base::utf8 {
namespace {

// What a player may type as one letter: the count, and the text without its last letter.
TEST(Utf8, CountsAndCutsByTheCharactersThatAReaderSees) {
  const struct {
    std::string_view text;
    std::size_t length;
    std::string_view withoutItsLast;
  } kCases[]{
      {"Zoë", 3, "Zo"},
      {"Zoe\u0308", 3, "Zo"},  // e and a combining diaeresis
      {"Зоя", 3, "Зо"},        // Cyrillic
      {"Ζωή", 3, "Ζω"},        // Greek
      {"王小明", 3, "王小"},   // CJK
      {"زينب", 4, "زين"},      // Arabic
      {"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", 4,
       "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9"},                                 // Hebrew, with its points
      {"\u0928\u092E\u0938\u094D\u0924\u0947", 4, "\u0928\u092E\u0938\u094D"},  // Devanagari, with its signs
      {"Zoë\U0001F44D\U0001F3FD", 4, "Zoë"},                                    // a thumb with a skin tone
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467x", 2, "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
      {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 2, "\U0001F1E9\U0001F1EA"},  // two flags
      {"1\uFE0F\u20E3\u2764\uFE0F", 2, "1\uFE0F\u20E3"},                        // a keycap and a red heart
      {"a\r\nb", 3, "a\r\n"},
      {"\xFF\xC3", 2, "\xFF"},  // bytes that are no character
  };
  for (const auto& [text, length, withoutItsLast] : kCases) {
    EXPECT_EQ(utf8::length(text), length) << text;
    EXPECT_EQ(utf8::withoutLast(text), withoutItsLast) << text;
    EXPECT_EQ(utf8::prefix(text, length - 1), withoutItsLast) << text;
    EXPECT_EQ(utf8::prefix(text, length + 1), text) << text;
  }
  EXPECT_EQ(utf8::withoutLast(""), "");
  EXPECT_EQ(decode("Zoë\xFF"), (std::u32string{U'Z', U'o', U'ë', kReplacement}));
}

}  // namespace
}  // namespace base::utf8
