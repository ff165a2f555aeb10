#include <gmock/gmock.h>

#include "platform/video/Typesetter.h"

namespace platform {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

bool isGrey(engine::Color pixel) {
  return pixel.r == pixel.g && pixel.g == pixel.b;
}

class Typesetting : public testing::Test {
protected:
  std::optional<Image> set(std::string text, bool colourGlyphs = false, int wrapWidth = 0) {
    return typesetter.set({.font = kFont,
                           .size = 40,
                           .text = std::move(text),
                           .wrapWidth = wrapWidth,
                           .colourGlyphs = colourGlyphs});
  }

  Typesetter typesetter;
};

// The font lacks these scripts: a character that it lacks would be its one empty box, the same for each.
TEST_F(Typesetting, SetsWhatItsFontLacksInTheDesktopsTypefaces) {
  for (const auto& [one, other] : {std::pair{"王", "明"}, {"ש", "ל"}, {"ب", "ن"}, {"あ", "한"}}) {
    const auto first = set(one);
    const auto second = set(other);
    ASSERT_TRUE(first && second) << one;
    EXPECT_TRUE(first->pixels != second->pixels) << one << " and " << other << " look the same";
  }
  // Its own letters stay its own, and take no more room beside another script.
  EXPECT_EQ(set("Zoë Зоя Ζωή")->size.height, set("Zoë 王小明")->size.height);
}

TEST_F(Typesetting, KeepsTheColoursOfEmojiApartFromTheLetters) {
  const std::string name = "Zo\u00eb\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const auto letters = set(name);
  const auto colours = set(name, true);
  ASSERT_TRUE(letters && colours);
  EXPECT_EQ(letters->size, colours->size);
  EXPECT_TRUE(std::ranges::all_of(letters->pixels, isGrey));
  EXPECT_FALSE(std::ranges::all_of(colours->pixels, isGrey));
  EXPECT_FALSE(set("Zoë", true));
  // A skin tone and a family are one picture each, not a picture and a box, nor three pictures.
  const int emoji = set("\U0001F44D")->size.width;
  EXPECT_NEAR(letters->size.width, set("Zoë")->size.width + 2 * emoji, 4);
  // About as tall as the letters.
  EXPECT_NEAR(emoji, 40 * 1.2, 12);
}

TEST_F(Typesetting, WrapsTextOfEveryScriptBetweenWordsAndNeverInsideACharacter) {
  const auto line = set("Zoë 王小明");
  const auto wrapped = set("Zoë 王小明", false, line->size.width - 10);
  EXPECT_EQ(wrapped->size.height, 2 * line->size.height);
  EXPECT_LT(wrapped->size.width, line->size.width * 0.7);
  // A word longer than the line breaks between its characters.
  const auto emoji = set("\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD", false, 60);
  EXPECT_EQ(emoji->size.height, 3 * line->size.height);
}

}  // namespace
}  // namespace platform
