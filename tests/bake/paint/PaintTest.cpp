/*
 * Paints pictures from recipes written on the spot and checks single pixels, the bounds of the ink
 * or the message of the exception. Each test works in a scratch copy of the house painters and
 * palette, adds its own files there, and then makes a Bake, which reads the sources anew. Files
 * must therefore be written before the Bake that is to see them. Recipes measure in points, while
 * an Image is measured in pixels, two to a point. The last test paints the real source tree
 * instead.
 */
#include <filesystem>
#include <sstream>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/core/Disk.h"
#include "bake/paint/ContactSheet.h"
#include "bake/paint/FontMaker.h"
#include "bake/paint/Pixels.h"

// Fontconfig keeps its caches until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer's runtime asks for it by this name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

namespace bake::paint {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

// The sources as one bake sees them.
struct Bake {
  // Members are initialised in the order they are declared, not as listed here: recipes needs
  // sources and errors, and studio needs sources and recipes, so their order below must stay.
  explicit Bake(const fs::path& root) : sources(root), recipes(Recipes::read(sources, errors)) {}

  Sources sources;
  Errors errors;
  Recipes recipes;
  std::shared_ptr<const Studio> studio = std::make_shared<Studio>(sources, recipes);
};

// The house painters and palette, with recipes of the test's own.
class Painting : public testing::Test {
protected:
  Painting() {
    fs::create_directories(folder / "art");
    // Copying without an overwrite option throws if a file is already there, so the destructor has
    // to clear the folder before the next test's constructor runs.
    for (const char* name : {"art/painters", "art/palette.yaml"}) {
      fs::copy(fs::path(SPINHALL_SOURCE) / name, folder / name, fs::copy_options::recursive);
    }
  }
  ~Painting() override { fs::remove_all(folder); }

  void write(const std::string& path, const std::string& text) const { writeFile(folder / path, text); }

  // Paints it.png from a recipe given as a YAML map in braces. Further pictures go in `others`,
  // where only the first line gets its indent here; later lines must bring two spaces of their
  // own.
  Image paint(const std::string& recipe, const std::string& others = "") const {
    write("art/test.yaml", fmt::format("showcase:\n  it.png: {}\n  {}\n", recipe, others));
    const Bake bake(folder);
    return bake.studio->paint(*bake.recipes.findPicture("it.png"));
  }

  const fs::path folder = fs::temp_directory_path() / fmt::format("spinhall-paint-{}", getpid());
};

// Takes a place in points and gives the pixel there as rrggbbaa in hex: (5, 5) reads pixel (10,
// 10).
std::string colorAt(const Image& image, int x, int y) {
  const uint8_t* pixel = image.at(x * kPixelsPerPoint, y * kPixelsPerPoint);
  return fmt::format("{:02x}{:02x}{:02x}{:02x}", pixel[0], pixel[1], pixel[2], pixel[3]);
}

TEST_F(Painting, LayersLieInTheirBoxesEachWithItsOwnGradientAndStraightAlpha) {
  const Image image = paint(R"({size: [30, 10], layers: [
      {paint: fill, box: [0, 0, 10, 10], ramp: "#f00, #f00"},
      {paint: fill, box: [10, 0, 10, 5], ramp: "#00f, #00f", opacity: 0.4}]})");
  EXPECT_EQ(image.width, 60);
  EXPECT_EQ(colorAt(image, 5, 5), "ff0000ff");
  // An opacity of 0.4 gives alpha 0.4 * 255 = 102, or 66 in hex. The blue stays ff because the
  // colour is not multiplied by the alpha.
  EXPECT_EQ(colorAt(image, 15, 2), "0000ff66");
  EXPECT_EQ(colorAt(image, 15, 7), "00000000");
}

TEST_F(Painting, AFeaturesPainterLoopsOverATableAndChoosesBranches) {
  // One row for each branch: the first is lit and has no colour, the second has neither key and
  // falls to the last else, and the third brings its own colour. Row k is painted 10 points wide
  // from 10*k.
  write("res/gres/dat/lamps.yaml", "[{id: 1, lit: true}, {id: 2}, {id: 3, color: '#00f'}]");
  write("art/feature/painters/lamps.svg", R"svg(<svg>
    <for each="row" in="${table('gres/dat/lamps')}" index="k">
      <rect if="row.lit and not row.color" box="${10*k} 0 10 ${h}" fill="white"/>
      <else if="row.color"><paint with="fill" box="${10*k} 0 10 ${h}" color="${row.color}"/></else>
      <else><rect box="${10*k} 0 10 ${h}" fill="black"/></else>
    </for></svg>)svg");
  const Image image = paint("{size: [30, 10], paint: lamps}");
  EXPECT_EQ(colorAt(image, 5, 5), "ffffffff");
  EXPECT_EQ(colorAt(image, 15, 5), "000000ff");
  EXPECT_EQ(colorAt(image, 25, 5), "0000ffff");
}

TEST_F(Painting, AStripOfAnotherPictureBecomesAWhiteMask) {
  const Image image = paint(
      "{vars: {k: 2}, size: [10, 10], paint: picture, of: whole.png, crop: [10*k, 0, 10, 10], silhouette: "
      "white}",
      "whole.png: {size: [40, 10], paint: fill, color: red, box: [20, 0, 5, 10]}");
  // The crop starts at 10*2 = 20, just where the red box begins, so the box covers the first 5
  // points of the strip and the rest is clear.
  EXPECT_EQ(colorAt(image, 2, 5), "ffffffff");
  EXPECT_EQ(colorAt(image, 7, 5), "00000000");
}

TEST_F(Painting, LetteringFillsItsBoxWithoutLeavingIt) {
  for (const char* lettering :
       {"paint: caption, text: A FAR TOO LONG CAPTION, fontSize: 90",
        "paint: caption, text: gypsy, style: candy",
        "paint: caption, text: \"ONE\\nTWO\\nTHREE\", align: left", "paint: caption, text: ITALIC, slant: 15",
        "paint: caption, text: many small words that must be broken into lines, wrap: true",
        "paint: title, text: JACKPOT, arch: 50, glints: 0",
        "paint: title, text: JACKPOT, arch: -50, glints: 0"}) {
    SCOPED_TRACE(lettering);
    const PixelRect ink = inkBounds(paint(fmt::format("{{size: [200, 100], inset: 20, {}}}", lettering)));
    // The inset leaves pixels 40 to 360 across and 40 to 160 down, and one pixel of overshoot is
    // allowed on each side. The next check keeps lettering from passing by being tiny: it must
    // nearly fill the width of 320 or take up more than half the height of 120.
    EXPECT_TRUE(ink.x >= 39 && ink.y >= 39 && ink.x + ink.width <= 361 && ink.y + ink.height <= 161);
    EXPECT_TRUE(ink.width > 290 || ink.height > 70);
  }
}

TEST_F(Painting, EmojiKeepTheirColours) {
  const Image image = paint("{size: [40, 40], paint: motif, of: 🍅}");
  const uint8_t* middle = image.at(40, 50);
  // A glyph drawn in grey has equal red and blue, and could never pass this. The place is in
  // pixels, a little below the middle of 80 by 80.
  EXPECT_GT(middle[0], 2 * middle[2] + 60);
}

TEST_F(Painting, FaultsAreRefusedWithTheirCause) {
  write("art/painters/broken.svg", "<svg>\n<rect fill=\"${missing}\"/></svg>");
  write("art/painters/endless.svg", "<svg><paint with=\"endless\"/></svg>");
  // Both faulty painters lie in the folder during every case, so the other messages also show that
  // a painter nobody calls does no harm.
  const std::pair<const char*, const char*> cases[] = {
      {"paint: buton", "no painter \"buton\""},
      {"paint: button, colour: red", "no parameter \"colour\""},
      {"paint: button, color: reed", "\"reed\" is not a colour"},
      {"paint: button, icon: nothing", "no icon, painter or picture called nothing"},
      {"paint: panel, radius: big", "big"},
      {"paint: motif, of: ё", "not an emoji"},
      {"paint: broken", "art/painters/broken.svg:2"},
      {"paint: endless", "calls itself"},
      {"paint: picture, of: it.png", "made from itself"},
      {"paint: picture, of: other.png", "no recipe makes"},
      {"layers: [{paint: fill}], color: red", "unknown key \"color\""}};
  for (const auto& fault : cases) {
    EXPECT_THAT([&] { paint(fmt::format("{{size: [40, 40], {}}}", fault.first)); },
                testing::ThrowsMessage<std::exception>(HasSubstr(fault.second)));
  }
}

TEST_F(Painting, APictureIsStaleExactlyWhenSomethingItUsesChanges) {
  // Makes a new Bake for each call, so that the key reflects the files as they are now.
  const auto key = [this] {
    const Bake bake(folder);
    Hash hash;
    bake.studio->addInputs(*bake.recipes.findPicture("it.png"), hash);
    return hash.key();
  };
  const std::string recipes = "showcase:\n  it.png: {paint: picture, of: source.png}\n  source.png: ";
  write("art/test.yaml", recipes + "{paint: outer}");
  write("art/painters/outer.svg", R"(<svg><paint with="${w > 1 ? 'inner' : 'clear'}"/></svg>)");
  write("art/painters/inner.svg", R"svg(<svg><let rows="${table('gres/dat/rows')}"/></svg>)svg");
  write("res/gres/dat/rows.yaml", "[1]");

  std::string before = key();
  write("art/painters/unrelated.svg", "<svg/>");
  EXPECT_EQ(key(), before);
  // The order matters: the table must change while inner.svg still reads it, for the next change
  // empties that painter. By the time the palette changes, neither painter in use names a colour,
  // and the key must differ all the same.
  const std::pair<std::string, std::string> changes[] = {
      {"res/gres/dat/rows.yaml", "[2]"},
      {"art/painters/inner.svg", "<svg/>"},
      {"art/test.yaml", recipes + "{paint: outer, rotate: 1}"},
      {"art/palette.yaml", "colors: {}"}};
  for (const auto& [path, text] : changes) {
    write(path, text);
    const std::string after = key();
    // The exchange hands back the old key and stores the new one, so each change is compared with
    // the state just before it.
    EXPECT_NE(std::exchange(before, after), after) << path;
  }
}

TEST_F(Painting, ATextFontCoversLatinAndHasDigitsOfOneWidth) {
  write("art/test.yaml", "fonts:\n  gres/font/a.fnt: {line: 12, chars: text, style: flat, face: display}");
  const Bake bake(folder);
  const Files files = FontMaker(bake.studio).make(bake.recipes.fonts.at(0));
  ASSERT_TRUE(files.contains("gres/font/a.png"));
  const std::string& font = files.at("gres/font/a.fnt");
  EXPECT_THAT(font, AllOf(HasSubstr("lineHeight=24 "), HasSubstr("file=\"a.png\"")));

  std::map<int, int> advances;
  std::istringstream lines(font);
  for (std::string line; std::getline(lines, line);) {
    // The id starts after the eight characters of the prefix, and stoi stops at the blank behind
    // it. The advance is read after the line's last equals sign, so it must stay the last field.
    if (line.starts_with("char id="))
      advances[std::stoi(line.substr(8))] = std::stoi(line.substr(line.rfind('=') + 1));
  }
  // Looping over a literal also visits its closing zero, which is let through. A character missing
  // from the font gets an advance of 0 from the map and fails.
  for (const char32_t character : U" ~éŁſ\ufffd")
    EXPECT_TRUE(character == 0 || advances[character] > 0) << int(character);
  for (int digit = '1'; digit <= '9'; ++digit) EXPECT_EQ(advances[digit], advances['0']);
  // Rules out a font that passes the digit check by giving every character one width.
  EXPECT_LT(advances['i'], advances['W']);
}

// A theme whose sixth symbol has a role of its own still shows the wild between two that it stands in for.
TEST_F(Painting, TheWildsExampleIsASymbolThatItStandsInFor) {
  // The folder must exist first, or the copy would become a file called painters.
  fs::create_directories(folder / "art/themes/painters");
  fs::copy(fs::path(SPINHALL_SOURCE) / "art/themes/painters/theme_help_rules.svg",
           folder / "art/themes/painters");
  const std::string pays = "pays: [0, 0, 1, 2, 3]";
  const Image image = paint(
      "{size: [960, 540], paint: theme_help_rules, symbols: [{icon_str: plain.png}, {icon_str: plain.png}, "
      "{icon_str: wild.png}, {icon_str: other.png}, {icon_str: other.png}, {icon_str: other.png}], "
      "paytable: {symbols: [{id: '1', " +
          pays + "}, {id: '2', " + pays +
          "}, {id: '10', role: wild}, "
          "{id: '11', role: jackpot}, {id: '12', role: scatter}, {id: '100', role: bonus}], jackpots: [], "
          "scatter: [0, 0, 1, 2, 3], cardLevels: [0, 0, 1, 2, 3]}}",
      "plain.png: {size: [58, 58], paint: fill, ramp: \"#00f, #00f\"}\n"
      "  wild.png: {size: [58, 58], paint: fill, ramp: \"#0f0, #0f0\"}\n"
      "  other.png: {size: [58, 58], paint: fill, ramp: \"#f00, #f00\"}");
  // The wild's card comes first of four, and its example lies across its foot.
  for (const int x : {90, 210}) EXPECT_EQ(colorAt(image, x, 399), "0000ffff") << x;
  // The three icons are 60 points apart: blue, green, blue. Red here would mean that a symbol with
  // a role had been taken for the example.
  EXPECT_EQ(colorAt(image, 150, 399), "00ff00ff");
}

// The game's own bake never paints the showcase, so nothing else would notice it breaking.
TEST(Showcase, IsPaintedWithoutFaults) {
  // Faults met while reading the recipes land in the same errors as those from painting, so either
  // kind fails the test.
  Bake bake(SPINHALL_SOURCE);
  contactSheet(*bake.studio, bake.recipes, {"art/showcase.yaml"}, bake.errors);
  EXPECT_THAT(bake.errors.lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace bake::paint
