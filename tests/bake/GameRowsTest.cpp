/*
 * Copies the game's real tables and art into a temporary folder, makes one slip at a time in one
 * file and checks that the bake answers with a single line giving place, game and cause. The
 * passage that a slip replaces also serves to find the line expected in the message, so the cases
 * follow the files as these grow. A slip runs in a fixed order: keep the file's text, edit, bake,
 * compare, write the text back. The folder is shared by all slips of the test, so the next one
 * relies on that last step.
 */
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "bake/AllMakers.h"
#include "bake/Baker.h"
#include "bake/Games.h"
#include "bake/core/Disk.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The game's own tables and art, in a folder of the test's own, where one slip at a time is made.
class ThemeAuthor : public testing::Test {
protected:
  // fs::copy without an overwrite option fails on files that are there already, so leftovers of a
  // process that had the same number must go first. gtest builds the fixture anew for each test,
  // which thus starts from untouched copies of both folders.
  ThemeAuthor() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* part : {"res", "art"})
      fs::copy(fs::path(SPINHALL_SOURCE) / part, folder / part, fs::copy_options::recursive);
  }
  // The bakes' output lies in this folder too and goes with it; the cache does not.
  ~ThemeAuthor() override { fs::remove_all(folder); }

  /// Replaces the first `written` in the file, which must be there.
  void edit(const std::string& path, const std::string& written, const std::string& instead) const {
    std::string text = readFile(folder / path).value();
    const auto at = text.find(written);
    // A passage that is not found fails the test and leaves the file as it was, but ASSERT returns
    // from this method alone: the caller carries on.
    ASSERT_NE(at, std::string::npos) << path << " no longer holds " << written;
    writeFile(folder / path, text.replace(at, written.size(), instead));
  }

  // Slips that pass the rows are found while baking; what the slip leaves whole comes from the build's cache.
  std::vector<std::string> bake() const {
    // Only the cache lies outside the test's folder, so what one slip's bake paints is there for
    // the next and outlives the test. The outcome is judged by its errors; the written files are
    // not looked at.
    return Baker({folder, folder / "out", fs::path(SPINHALL_SOURCE) / "build/bake-cache"})
        .run(allMakers)
        .errors;
  }

  // Works on its own copy and gives it back, to build a slip from a longer passage. `written` must
  // occur in `text`: otherwise find gives npos and replace throws std::out_of_range.
  static std::string replaced(std::string text, const std::string& written, const std::string& instead) {
    return text.replace(text.find(written), written.size(), instead);
  }

  /// "file:line" of the first line that holds `text`, or of a line so many below it: the game's own files
  /// move on as themes are added.
  std::string at(const std::string& path, const std::string& text, int below = 0) const {
    const std::string whole = readFile(folder / path).value();
    const auto found = whole.find(text);
    // Thrown, as gtest's ASSERT works only in functions that return nothing; without the check,
    // npos would pass for a place in the file.
    if (found == std::string::npos) throw std::runtime_error(path + " no longer holds " + text);
    return fmt::format("{}:{}", path,
                       1 + std::count(whole.begin(), whole.begin() + long(found), '\n') + below);
  }

  // at() ends in a colon and the line, so what follows the last colon is the number. Serves the
  // messages that also name the line of an earlier row.
  int lineOf(const std::string& path, const std::string& text) const {
    const std::string place = at(path, text);
    return std::stoi(place.substr(place.rfind(':') + 1));
  }

  // The process number keeps apart test runs that go on at the same time. Members are set up
  // before the constructor's body, which already needs the path.
  const fs::path folder = fs::temp_directory_path() / fmt::format("spinhall-author-{}", getpid());
};

TEST_F(ThemeAuthor, TheGamesOwnRowsPass) {
  Errors errors;
  // The rows are checked here without a bake. They have to pass as they stand, for a fault of
  // their own would join each slip's line in the next test, where exactly one is expected.
  checkGameTables(Sources(folder), errors);
  EXPECT_THAT(errors.lines(), testing::IsEmpty());
}

// Each slip of a content author, made alone, stops the bake in one line that names the file, the line, the
// game and what was meant, before the pictures that are painted from the rows could bury it. Where a slip
// needs a game's id, it takes one of those that the game keeps for its tests.
TEST_F(ThemeAuthor, EachSlipStopsTheBakeInOneLineThatNamesTheGame) {
  // `written` in `file` gives way to `instead`, and the bake must then answer with `told`, which
  // includes the place.
  struct Slip {
    std::string file, written, instead, told;
    // Set for lines that go on with a figure the test does not fix, such as what a paytable
    // returns.
    bool toldInPart = false;  ///< Whether `told` is only how the line begins.
  };
  // A fault of something lacking is told at the game's row in this file, even when the slip is in
  // another: once the fanfare theme1012 is renamed theme9001, no line of the jingles is wrong in
  // itself, so the place is that of game 1012 in this list.
  const std::string games = "res/server/games.yaml";
  const std::string themes = "res/gres/solt1/dat/gameInfoConfig.yaml";
  const std::string paytables = "res/gres/solt1/dat/paytables.yaml";
  const std::string looks = "art/themes/themes.yaml";
  const std::string machines = "res/server/slots/machines.yaml";
  const std::string jingles = "art/sound/theme_jingles.yaml";
  const std::string music = "art/sound/theme_music.yaml";
  // Passages start at a row's first line, so that `below` can count from it: here 0 is the id, 1
  // the title, 2 `lines`, 3 `symbols` and 4 the symbol that `lemon` adds. Opening with the id also
  // makes the first match this game's.
  const std::string fruits = "- id: 2\n  title: Jackpot Fruits\n  lines: 20\n  symbols:\n";
  const std::string lemon = fruits + "    - {id: \"1\", name: lemon, pays: [0, 0, 5, 15, 40]}";
  const std::string dragon = "- {id: 1012, icon: lobby_icon_001012.png, level: 10}";
  const std::string sea = "    - id: 1009\n      scene: theme_sea\n      kit: pearls\n";
  // Six lines with the letters on the last, so a slip in them is told at 5 below.
  const std::string sevens =
      "    - id: 1\n      scene: theme_sevens\n      kit: marquee\n      color: crimson\n"
      "      light: orange\n      letters: {style: fire, face: display}\n";
  // Only the list's beginning, all on one line: replaced() swaps one entry, and the rest of the
  // row stays as the file has it.
  const std::string fruitSymbols = "[[🍋, yellow, 0], [🍊, orange, 0], [🍒, red, 0], [🍇, magenta, 0]";
  const std::string dragonRow = "      - {id: 1012, name: HolyDragon,";
  // Three lines, so a key added after them is at 3 below. Likewise dragonMusic has two, and
  // dragonScore carries on from it to `tempo`, at 4 below.
  const std::string dragonFanfare = "    - name: theme1012\n      win: win\n      tempo: 196\n";
  const std::string dragonMusic = "gres/solt1/audio/theme1012_music.mp3:\n    loop: true\n";
  const std::string dragonScore = dragonMusic + "    reverb: 0.4\n    score:\n      tempo: 100\n";
  const std::string bubbles = "picture: tile_bubble.png, count: 22";
  const std::string dragonMeter = "res/gres/solt1/jackpot/JackpotGame1012.yaml";
  const std::string seaTile = "    - {id: 1009, tile: \"001009\", emblem: 1001009, focus: 76}";
  // Taking out these three leaves the eight symbols that the message counts, one short of the nine
  // needed.
  const std::string sixPaying =
      "    - {id: \"6\", name: watermelon, pays: [0, 0, 20, 60, 200]}\n"
      "    - {id: \"7\", name: pineapple, pays: [0, 0, 30, 100, 400]}\n"
      "    - {id: \"8\", name: bell, pays: [0, 3, 50, 200, 1000]}\n";
  // The whole list is built before the first edit, so at() and lineOf() read the untouched files.
  // `below` points to where the fault will be once the slip is made: 1 for a second row added
  // under game 1012's single line, for example. A row put in above a passage, as game 1011's is
  // before dragonRow, takes over the passage's old line and so needs no offset.
  for (const Slip& slip : std::vector<Slip>{
           {looks, sea, "    - id: 1009\n      scene: theme_sea\n      kit: pearl\n",
            at(looks, sea, 2) + ": game 1009: 'pearl' is no plate kit; did you mean 'pearls'?"},
           {looks, sea, "    - id: 1009\n      scene: theme_sea\n",
            at(looks, sea) + ": game 1009: its look has no 'kit'"},
           {looks, "color: violet", "colour: violet",
            at(looks, "color: violet") + ": game 2: 'colour' is no look key; did you mean 'color'?"},
           {looks, "light: magenta", "light: magneta",
            at(looks, "light: magenta") + ": game 2: \"magneta\" is not a colour"},
           {looks, "scene: theme_fruits", "scene: \"theme_fruits",
            at(looks, "scene: theme_fruits") + ": game 2: its 'scene' reads \"theme_fruits kit: neon c…\", "
                                               "keys and all: is a quote left open?"},
           {looks, "scene: theme_fruits", "scene: theme_fruit",
            at(looks, "scene: theme_fruits") + ": game 2: no painter 'theme_fruit' paints its scene"},
           {looks, sevens, replaced(sevens, "style: fire", "stlye: fire"),
            at(looks, sevens, 5) + ": game 1: 'stlye' is no letters key; did you mean 'style'?"},
           {looks, sevens, replaced(sevens, "style: fire", "style: fier"),
            at(looks, sevens, 5) + ": game 1: 'fier' is no lettering style; did you mean 'fire'?"},
           {looks, fruitSymbols, replaced(fruitSymbols, "[🍊, orange, 0]", "[lanterm, orange, 0]"),
            at(looks, fruitSymbols) +
                ": game 2: 'lanterm' is no motif: neither an emoji, a picture, a painter nor an icon"},
           {looks, fruitSymbols, replaced(fruitSymbols, "[🍊, orange, 0]", "[belll, orange, 0]"),
            at(looks, fruitSymbols) +
                ": game 2: 'belll' is no motif: neither an emoji, a picture, a painter nor an icon; did you "
                "mean 'bell'?"},
           // A glyph of an icon font, pasted.
           {looks, fruitSymbols, replaced(fruitSymbols, "[🍊, orange, 0]", "[\uE000, orange, 0]"),
            at(looks, fruitSymbols) + ": game 2: its motif \"\uE000\" holds a character of private use, such "
                                      "as an icon font's, which no "
                                      "typeface here draws; give an emoji, a picture, a painter or an icon"},
           {themes, "fireworks: 1009, glow: 1}", "fireworks: 9001, glow: 1}",
            at(themes, "fireworks: 1009, glow: 1}") +
                ": game 1009: its fireworks 9001 is no set of "
                "res/gres/solt1/BigWin.yaml; the sets are 1, 2, 3, 4, 5, 10, 1009"},
           {themes, "fireworks: 1009, glow: 1}", "fireworks: 1009, glow: 1009}",
            at(themes, "fireworks: 1009, glow: 1}") +
                ": game 1009: its glow 1009 is no set of "
                "res/gres/solt1/OtherInfoBox.yaml; the sets are 1, 2, 3, 4, 5, 10"},
           {themes, "name: seaBed, burst: 20a", "name: seaBed, burst: 20e",
            at(games, "- {id: 1009,") +
                ": game 1009 has no win burst res/gres/particles/20e.plist, which no recipe makes"},
           {themes, "jackpot: JackpotGame1009,", "jackpt: JackpotGame1009,",
            at(themes, "jackpot: JackpotGame1009,") +
                ": game 1009: 'jackpt' is no theme entry key; did you mean 'jackpot'?"},
           {themes, dragonRow, "      - {id: 1011, name: CandyTown}\n" + dragonRow,
            at(themes, dragonRow) + fmt::format(": game 1011: a second theme row; the first is at line {}",
                                                lineOf(themes, "      - {id: 1011,"))},
           {themes, dragonRow, "\t" + dragonRow.substr(1),
            at(themes, dragonRow) + ": game 1012: a tab indents this line; YAML indents with spaces"},
           {paytables, "title: Jackpot Fruits", "titel: Jackpot Fruits",
            at(paytables, "title: Jackpot Fruits") +
                ": game 2: 'titel' is no paytable key; did you mean 'title'?"},
           {paytables, "title: Jackpot Fruits", "title: \"\"",
            at(paytables, "title: Jackpot Fruits") +
                ": game 2: its 'title' is empty; the help pages show it above the pays"},
           {paytables, "  scatter: [0, 0, 4, 15, 100]", "  scater: [0, 0, 4, 15, 100]",
            at(paytables, "  scatter: [0, 0, 4, 15, 100]") +
                ": game 2: 'scater' is no paytable key; did you mean 'scatter'?"},
           {paytables, lemon, fruits + "    - {id: \"1\", name: lemon, pays: [0, 0, 5, 15]}",
            at(paytables, lemon, 4) +
                ": game 2: its 'pays' has 4 entries; it needs 5 whole numbers, for 1 to 5 symbols"},
           {paytables, fruits, "- id: 2\n  title: Jackpot Fruits\n  lines: thirty\n  symbols:\n",
            at(paytables, fruits, 2) +
                ": game 2: 'lines' is 'thirty'; it is how many paylines it plays, 1 to 38"},
           {paytables, fruits, "- id: 2\n  title: Jackpot Fruits\n  lines: 40\n  symbols:\n",
            at(paytables, fruits, 2) +
                ": game 2: 'lines' is '40'; it is how many paylines it plays, 1 to 38"},
           {paytables, lemon, fruits + "    - {id: \"F1\", name: lemon, pays: [0, 0, 5, 15, 40]}",
            at(paytables, lemon, 4) + ": game 2: symbol id 'F1' is no number; its pictures are named by it"},
           {paytables, "{id: \"12\", name: star, role: scatter}", "{id: \"13\", name: star, role: scatter}",
            at(paytables, "{id: \"12\", name: star, role: scatter}") +
                ": game 2: its scatter has id '13'; the reels show it by id 12"},
           {paytables, "name: star, role: scatter", "name: star, role: scater",
            at(paytables, "name: star, role: scatter") +
                ": game 2: 'scater' is no symbol role; did you mean 'scatter'?"},
           {paytables, sixPaying, "",
            at(paytables, fruits, 4) +
                ": game 2: its paytable has 8 symbols; it needs at least 9, for the reels show the second to "
                "the "
                "ninth before they first stop and the help page shows the wild among those that pay"},
           {paytables, "- id: 3\n", "- id: 2\n",
            at(paytables, "- id: 3\n") +
                fmt::format(": game 2: a second paytable row; the first is at line {}",
                            lineOf(paytables, fruits))},
           // A paytable that pays several times what it should.
           {paytables, lemon, fruits + "    - {id: \"1\", name: lemon, pays: [0, 0, 50, 150, 400]}",
            at(paytables, fruits) + ": game 2: its paytable and strips return ", true},
           {machines, "- id: 2  # Jackpot Fruits\n  chips: 50", "- id: 2  # Jackpot Fruits\n  chips: 0",
            at(machines, "- id: 2  # Jackpot Fruits\n", 1) +
                ": game 2: its machine has no stake: 'chips' above 0"},
           {machines, "    - 2 11 11 6 4", "    - 2 11 F1 6 4",
            at(machines, "    - 2 11 11 6 4") +
                ": game 2: strip 1 holds 'F1', which is no symbol of its paytable"},
           {machines, "    - {id: 4, seed: 10, feed: 6}\n", "",
            at(machines, "- id: 1  #", 4) +
                ": game 1: its machine needs one pool for each jackpot tier of its "
                "paytable, with the same ids in the same order"},
           {games, dragon, dragon + "\n- {id: 1012, icon: lobby_icon_001012.png}",
            at(games, dragon, 1) + fmt::format(": game 1012: a second game list row; the first is at line {}",
                                               lineOf(games, dragon))},
           {games, dragon, "- {id: 1012, icon: lobby_icon_001012.png, level: 11}",
            at(games, dragon) +
                ": game 1012: its level is 11; it is 1 to 10, the level that an hour's play at the "
                "least stake reaches (res/server/levels.yaml)"},
           {games, dragon, "- {id: 1012, icon: \"lobby_icon_001012.png, level: 10}",
            at(games, dragon) + ": game 1012: a quote opens here and its line does not close it"},
           // The lobby tile's row, in the server's list.
           {games, dragon, dragon + "\n- {id: 9001, tile: \"009001\", emblem: 1009001, focus: 84}",
            at(games, dragon, 1) + ": game 9001: 'tile' is no game list key; the row belongs in games in "
                                   "art/tiles/tiles.yaml"},
           {jingles, dragonFanfare, dragonFanfare + "      tempi: 196\n",
            at(jingles, dragonFanfare, 3) + ": game 1012: 'tempi' is no fanfare key; did you mean 'tempo'?"},
           {jingles, "- name: theme1012\n", "- name: theme9001\n",
            at(games, dragon) +
                ": game 1012 has no sound gres/solt1/audio/theme1012_begin.mp3, which no recipe makes"},
           {music, "gres/solt1/audio/theme1012_music.mp3:", "gres/solt1/audio/theme9001_music.mp3:",
            at(games, dragon) +
                ": game 1012 has no sound gres/solt1/audio/theme1012_music.mp3, which no recipe makes"},
           {music, dragonMusic, dragonMusic + "    level: -14\n",
            at(music, dragonMusic, 2) + ": game 1012: the music comes out at ", true},
           {music, dragonScore, replaced(dragonScore, "tempo:", "tempoo:"),
            at(music, dragonScore, 4) +
                ": game 1012: 'tempoo' is no key here; did you mean 'tempo', which is missing?"},
           {"art/tiles/tiles.yaml", "    - {id: 1012, tile: \"001012\", emblem: 1001012, focus: 84}\n", "",
            at(games, dragon) + ": game 1012 has no lobby tile under games in art/tiles/tiles.yaml"},
           {"art/tiles/titles.yaml", "  title_1012.png:", "  title_9001.png:",
            at(games, dragon) +
                ": game 1012 has no picture title_1012.png, which its lobby tile is painted from"},
           {"art/tiles/titles.yaml", "  title_1012.png:\n    size:", "  title_1012.png:\n    sise:",
            at("art/tiles/titles.yaml", "  title_1012.png:", 1) +
                ": game 1012: title_1012.png: 'sise' is no key here; did you mean 'size', which is missing?"},
           {"art/tiles/tiles.yaml", seaTile, "    - {id: 1009, tile: \"001009\", focus: 76}",
            at("art/tiles/tiles.yaml", seaTile) + ": game 1009: its lobby tile has no 'emblem'"},
           {"art/tiles/overlays.yaml", bubbles, "picture: tile_bubble.png, cuont: 22",
            at("art/tiles/overlays.yaml", bubbles) +
                ": game 1009: 'cuont' is no key here; did you mean 'count', which is missing?"},
           {dragonMeter, "with: {plaque: jackpot}", "with: {plaque: jackpt}",
            at(dragonMeter, "with: {plaque: jackpot}") +
                ": game 1012: no recipe makes jackpt.png (and 1 more like it at this line)"},
       }) {
    SCOPED_TRACE(slip.told);
    // The text is kept whole and not undone by a second edit, since `instead` may be empty or
    // occur elsewhere in the file.
    const std::string before = readFile(folder / slip.file).value();
    edit(slip.file, slip.written, slip.instead);
    // One matcher means exactly one line: a second fault fails the slip even if the first is as
    // told. The two branches differ in type, so the exact one is spelled out as a Matcher, to
    // which StartsWith converts.
    EXPECT_THAT(bake(), testing::ElementsAre(slip.toldInPart ? testing::StartsWith(slip.told)
                                                             : testing::Matcher<std::string>(slip.told)));
    // The next slip needs this file whole, or its own line would not stand alone. EXPECT does not
    // leave the loop, so a mismatch still comes here.
    writeFile(folder / slip.file, before);
  }
}

}  // namespace
}  // namespace bake
