#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "bake/Baker.h"
#include "bake/Games.h"
#include "bake/core/Disk.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The game's own tables and art, in a folder of the test's own, where one slip at a time is made.
class ThemeAuthor : public testing::Test {
protected:
  ThemeAuthor() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* part : {"res", "art"})
      fs::copy(fs::path(SPINHALL_SOURCE) / part, folder / part, fs::copy_options::recursive);
  }
  ~ThemeAuthor() override { fs::remove_all(folder); }

  /// Replaces the first `written` in the file, which must be there.
  void edit(const std::string& path, const std::string& written, const std::string& instead) const {
    std::string text = readFile(folder / path).value();
    const auto at = text.find(written);
    ASSERT_NE(at, std::string::npos) << path << " no longer holds " << written;
    writeFile(folder / path, text.replace(at, written.size(), instead));
  }

  std::vector<std::string> bake() const {
    return Baker({folder, folder / "out", folder / "cache"})
        .run([](auto&, auto&) { return Makers{}; })
        .errors;
  }

  const fs::path folder = fs::temp_directory_path() / fmt::format("spinhall-author-{}", getpid());
};

TEST_F(ThemeAuthor, TheGamesOwnRowsPass) {
  Errors errors;
  checkGameTables(Sources(folder), errors);
  EXPECT_THAT(errors.lines(), testing::IsEmpty());
}

// Each slip of a content author, made alone, stops the bake in one line that names the file, the line, the
// game and what was meant, before the pictures that are painted from the rows could bury it.
TEST_F(ThemeAuthor, EachSlipStopsTheBakeInOneLineThatNamesTheGame) {
  struct Slip {
    std::string file, written, instead, told;
  };
  const std::string themes = "res/gres/solt1/dat/gameInfoConfig.yaml";
  const std::string paytables = "res/gres/solt1/dat/paytables.yaml";
  const std::string looks = "art/themes/themes.yaml";
  const std::string machines = "res/server/slots/machines.yaml";
  const std::string fruits = "- id: 2\n  title: Jackpot Fruits\n  lines: 20\n  symbols:\n";
  for (
      const Slip& slip : std::vector<Slip>{
          {looks, "kit: pearls", "kit: pearl",
           "art/themes/themes.yaml:88: game 1009: 'pearl' is no plate kit; did you mean 'pearls'?"},
          {looks, "      kit: pearls\n", "", "art/themes/themes.yaml:86: game 1009: its look has no 'kit'"},
          {looks, "color: violet", "colour: violet",
           "art/themes/themes.yaml:34: game 2: 'colour' is no look key; did you mean 'color'?"},
          {looks, "light: magenta", "light: magneta",
           "art/themes/themes.yaml:35: game 2: \"magneta\" is not a colour"},
          {looks, "scene: theme_fruits", "scene: \"theme_fruits",
           "art/themes/themes.yaml:32: game 2: its 'scene' reads \"theme_fruits kit: neon c…\", keys and "
           "all: "
           "is a quote left open?"},
          {looks, "scene: theme_fruits", "scene: theme_fruit",
           "art/themes/themes.yaml:32: game 2: no painter 'theme_fruit' paints its scene"},
          {themes, "fireworks: 1009, glow: 1}", "fireworks: 1016, glow: 1}",
           "res/gres/solt1/dat/gameInfoConfig.yaml:56: game 1009: its fireworks 1016 is no set of "
           "res/gres/solt1/BigWin.yaml; the sets are 1, 2, 3, 4, 5, 10, 1009"},
          {themes, "fireworks: 1009, glow: 1}", "fireworks: 1009, glow: 1009}",
           "res/gres/solt1/dat/gameInfoConfig.yaml:56: game 1009: its glow 1009 is no set of "
           "res/gres/solt1/OtherInfoBox.yaml; the sets are 1, 2, 3, 4, 5, 10"},
          {themes, "name: seaBed, burst: 20a", "name: seaBed, burst: 20e",
           "res/server/games.yaml:19: game 1009 has no win burst res/gres/particles/20e.plist, which no "
           "recipe "
           "makes"},
          {themes, "jackpot: JackpotGame1009,", "jackpt: JackpotGame1009,",
           "res/gres/solt1/dat/gameInfoConfig.yaml:56: game 1009: 'jackpt' is no theme entry key; did you "
           "mean "
           "'jackpot'?"},
          {themes, "      - {id: 1012,", "      - {id: 1011, name: CandyTown}\n      - {id: 1012,",
           "res/gres/solt1/dat/gameInfoConfig.yaml:59: game 1011: a second theme row; the first is at line "
           "58"},
          {paytables, "title: Jackpot Fruits", "titel: Jackpot Fruits",
           "res/gres/solt1/dat/paytables.yaml:41: game 2: 'titel' is no paytable key; did you mean 'title'?"},
          {paytables, "  scatter: [0, 0, 4, 15, 100]", "  scater: [0, 0, 4, 15, 100]",
           "res/gres/solt1/dat/paytables.yaml:60: game 2: 'scater' is no paytable key; did you mean "
           "'scatter'?"},
          {paytables, fruits + "    - {id: \"1\", name: lemon, pays: [0, 0, 5, 15, 40]}",
           fruits + "    - {id: \"1\", name: lemon, pays: [0, 0, 5, 15]}",
           "res/gres/solt1/dat/paytables.yaml:44: game 2: its 'pays' has 4 entries; it needs 5 whole "
           "numbers, "
           "for 1 to 5 symbols"},
          {paytables, fruits, "- id: 2\n  title: Jackpot Fruits\n  lines: thirty\n  symbols:\n",
           "res/gres/solt1/dat/paytables.yaml:42: game 2: 'lines' is 'thirty'; it is how many paylines it "
           "plays, 1 to 38"},
          {paytables, fruits, "- id: 2\n  title: Jackpot Fruits\n  lines: 40\n  symbols:\n",
           "res/gres/solt1/dat/paytables.yaml:42: game 2: 'lines' is '40'; it is how many paylines it plays, "
           "1 to 38"},
          {paytables, fruits + "    - {id: \"1\",", fruits + "    - {id: \"F1\",",
           "res/gres/solt1/dat/paytables.yaml:44: game 2: symbol id 'F1' is no number; its pictures are "
           "named by it"},
          {paytables, "{id: \"12\", name: star, role: scatter}", "{id: \"13\", name: star, role: scatter}",
           "res/gres/solt1/dat/paytables.yaml:53: game 2: its scatter has id '13'; the reels show it by id "
           "12"},
          {paytables, "name: star, role: scatter", "name: star, role: scater",
           "res/gres/solt1/dat/paytables.yaml:53: game 2: 'scater' is no symbol role; did you mean "
           "'scatter'?"},
          {paytables, "- id: 3\n", "- id: 2\n",
           "res/gres/solt1/dat/paytables.yaml:62: game 2: a second paytable row; the first is at line 40"},
          {machines, "- id: 2  # Jackpot Fruits\n  chips: 50", "- id: 2  # Jackpot Fruits\n  chips: 0",
           "res/server/slots/machines.yaml:42: game 2: its machine has no stake: 'chips' above 0"},
          {machines, "    - 2 11 11 6 4", "    - 2 11 F1 6 4",
           "res/server/slots/machines.yaml:50: game 2: strip 1 holds 'F1', which is no symbol of its "
           "paytable"},
          {machines, "    - {id: 4, seed: 10, feed: 6}\n", "",
           "res/server/slots/machines.yaml:15: game 1: its machine needs one pool for each jackpot tier of "
           "its "
           "paytable, with the same ids in the same order"},
          {"res/server/games.yaml", "- {id: 1012, icon: lobby_icon_001012.png, level: 10}",
           "- {id: 1012, icon: lobby_icon_001012.png, level: 10}\n- {id: 1012, icon: lobby_icon_001012.png}",
           "res/server/games.yaml:24: game 1012: a second game list row; the first is at line 23"},
          {"res/server/games.yaml", "level: 10}", "level: 11}",
           "res/server/games.yaml:23: game 1012: its level is 11; it is 1 to 10, the level that an hour's "
           "play "
           "at the least stake reaches (res/server/levels.yaml)"},
          {"art/sound/theme_jingles.yaml", "    - name: theme1012\n      win: win\n      tempo: 196\n",
           "    - name: theme1012\n      win: win\n      tempo: 196\n      tempi: 196\n",
           "art/sound/theme_jingles.yaml:212: game 1012: 'tempi' is no fanfare key; did you mean 'tempo'?"},
          {"art/sound/theme_jingles.yaml", "- name: theme1012\n", "- name: theme1016\n",
           "res/server/games.yaml:23: game 1012 has no sound gres/solt1/audio/theme1012_begin.mp3, which no "
           "recipe "
           "makes"},
          {"art/sound/theme_music.yaml",
           "gres/solt1/audio/theme1012_music.mp3:", "gres/solt1/audio/theme1016_music.mp3:",
           "res/server/games.yaml:23: game 1012 has no sound gres/solt1/audio/theme1012_music.mp3, which no "
           "recipe "
           "makes"},
          {"art/tiles/tiles.yaml", "    - {id: 1012, tile: \"001012\", emblem: 1001012, focus: 84}\n", "",
           "res/server/games.yaml:23: game 1012 has no lobby tile under games in art/tiles/tiles.yaml"},
          {"art/tiles/titles.yaml", "  title_1012.png:", "  title_1016.png:",
           "res/server/games.yaml:23: game 1012 has no picture title_1012.png, which its lobby tile is "
           "painted from"},
          {"art/tiles/tiles.yaml", ", emblem: 1001009", "",
           "art/tiles/tiles.yaml:13: game 1009: its lobby tile has no 'emblem'"},
      }) {
    SCOPED_TRACE(slip.told);
    const std::string before = readFile(folder / slip.file).value();
    edit(slip.file, slip.written, slip.instead);
    EXPECT_THAT(bake(), testing::ElementsAre(slip.told));
    writeFile(folder / slip.file, before);
  }
}

}  // namespace
}  // namespace bake
