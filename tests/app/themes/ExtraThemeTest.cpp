// One more theme, Lucky Clover, made of data alone: a copy of the sources gains the rows, layouts and
// recipes that docs/slots.md lists, is baked, and is played. Its art is mostly the jungle's, recoloured by
// recipes, so the bake is quick; its pictures have names of their own, so the room could not show them unless
// it found the theme. The fixture is written as theme 9016, an id kept for tests, and takes the next free id,
// so that a theme added to the game since keeps its own.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/slots/SlotTest.h"
#include "app/views/Screens.h"
#include "app/views/solt1/bonus/BigWin.h"
#include "app/views/solt1/jackpot/TierMeter.h"
#include "app/views/solt1/seats/OtherInfoBox.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/Sprite.h"
#include "server/players/GameCatalog.h"

namespace app::solt1 {
namespace {

namespace fs = std::filesystem;

// The id that the fixture's files and rows are written with.
constexpr std::string_view kWrittenId = "9016";
const fs::path kScratch = "extra-theme";
const fs::path kSources = kScratch / "src";
const fs::path kBaked = kScratch / "res";
const fs::path kFixture = fs::path(SPINHALL_SOURCE_DIR) / "tests/app/themes/extra-theme";

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// One past the largest id of the game list.
int nextFreeId() {
  int largest = 0;
  for (const server::Game& game : server::GameCatalog::load("res/server/games.json"))
    largest = std::max(largest, game.id);
  return largest + 1;
}

/// The fixture, its names and texts moved from the id that it is written with to `id`.
void copyFixture(int id) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kFixture)) {
    if (!entry.is_regular_file()) continue;
    const std::string within =
        replaced(entry.path().lexically_relative(kFixture).string(), kWrittenId, std::to_string(id));
    if (fs::exists(kSources / within))
      throw std::runtime_error(fmt::format("the fixture's {} would overwrite the game's own", within));
    fs::create_directories((kSources / within).parent_path());
    writeText(kSources / within, replaced(readText(entry.path()), kWrittenId, std::to_string(id)));
  }
}

// Each edit names the line that it goes beside, so that it fails loudly once the tables have moved on.
void insertAfter(const std::string& file, std::string_view line, std::string_view added) {
  std::string text = readText(kSources / file);
  const auto at = text.find(line);
  if (at == std::string::npos) throw std::runtime_error(fmt::format("{} has no line '{}'", file, line));
  text.insert(text.find('\n', at) + 1, std::string(added) + "\n");
  writeText(kSources / file, text);
}

void insertBefore(const std::string& file, std::string_view line, std::string_view added) {
  std::string text = readText(kSources / file);
  const auto at = text.find(line);
  if (at == std::string::npos) throw std::runtime_error(fmt::format("{} has no line '{}'", file, line));
  text.insert(text.rfind('\n', at) + 1, std::string(added) + "\n");
  writeText(kSources / file, text);
}

/// The entry that runs from `first` to whichever of `ends` comes next (the next entry, or the end of the
/// list), with its first line replaced. So it does not matter where in its list the entry stands.
std::string entryOf(const std::string& file, std::string_view first,
                    std::initializer_list<std::string_view> ends, std::string_view header) {
  const std::string text = readText(kSources / file);
  const auto begin = text.find(first);
  auto end = std::string::npos;
  for (const std::string_view next : ends) end = std::min(end, text.find(next, begin + first.size()));
  if (begin == std::string::npos || end == std::string::npos)
    throw std::runtime_error(fmt::format("{} has no entry '{}'", file, first));
  std::string entry = text.substr(begin, end - begin);
  return entry.replace(0, entry.find('\n'), header);
}

/// Appends a copy of the entry that runs from `first` to `next`, with its first line replaced.
void copyEntry(const std::string& file, std::string_view first, std::string_view next,
               std::string_view header, std::string_view from = {}, std::string_view to = {}) {
  std::string text = readText(kSources / file);
  const auto begin = text.find(first);
  const auto end = text.find(next, begin);
  if (begin == std::string::npos || end == std::string::npos)
    throw std::runtime_error(fmt::format("{} has no entry '{}'", file, first));
  std::string entry = text.substr(begin, end - begin);
  entry.replace(0, entry.find('\n'), header);
  if (!from.empty()) entry.replace(entry.find(from), from.size(), to);
  writeText(kSources / file, text + "\n" + entry);
}

void writeSources(int id) {
  fs::remove_all(kSources);
  fs::create_directories(kSources);
  for (const char* folder : {"res", "art"})
    fs::copy(fs::path(SPINHALL_SOURCE_DIR) / folder, kSources / folder, fs::copy_options::recursive);
  copyFixture(id);

  // The server: the tile, on the first page, the machine and its pays. Lucky Clover plays as Jungle Eyes
  // does.
  insertAfter("res/server/games.yaml", "- {id: 2,",
              fmt::format("- {{id: {0}, icon: lobby_icon_00{0}.png}}", id));
  copyEntry("res/server/slots/machines.yaml", "- id: 3  #", "- id: 4  #",
            fmt::format("- id: {}  # Lucky Clover", id));
  copyEntry("res/gres/solt1/dat/paytables.yaml", "- id: 3\n", "- id: 4\n", fmt::format("- id: {}", id),
            "Jungle Eyes", "Lucky Clover");
  // The client's two tables.
  insertAfter(
      "res/gres/solt1/dat/gameInfoConfig.yaml", "- {id: 1012, name: HolyDragon",
      fmt::format(
          "      - {{id: {0}, name: Clover, burst: 20b, jackpot: JackpotGame{0}, fireworks: 5, glow: 3}}",
          id));
  insertAfter("res/gres/dat/gameInfoConfig.yaml", "      - {id: 1015}",
              fmt::format("      - {{id: {}}}", id));
  // Its looks, its tile and its fanfares.
  insertBefore("art/themes/themes.yaml", "  # The tournament has Lucky Sevens' symbols",
               fmt::format("    - id: {}", id));
  insertBefore("art/themes/themes.yaml", "  # The tournament has Lucky Sevens' symbols",
               R"(      scene: theme_clover
      kit: bamboo
      color: felt
      light: lime
      letters: {style: jewel, color: lime, face: display, rim: gold}
      digits: lime
      symbols: [[🍀, lime, 0], [🌈, pink, 0], [🍄, red, 0], [🐞, orange, 0], [🎩, green, 1], [🦊, blue, 1], [🌻, teal, 2],
                [🐝, purple, 3], [{paint: gem, color: green, sides: 8}, gold, 4], [🌟, navy, 4], [☘️, red, 4]])");
  insertAfter("art/tiles/tiles.yaml", "    - {id: 1015, tile:",
              fmt::format(R"(    - {{id: {0}, tile: "00{0}", emblem: 100{0}, focus: 90}})", id));
  // Its fanfares are the dragon's, played by its own name.
  insertBefore("art/sound/theme_jingles.yaml", "\nsounds:",
               entryOf("art/sound/theme_jingles.yaml", "    - name: theme1012\n",
                       {"\n    - name: ", "\nsounds:"}, fmt::format("    - name: theme{}", id)));
}

std::string bakeSources() {
  const fs::path log = kScratch / "bake.log";
  const std::string command = fmt::format(
      "bin/spinhall-bake --source {} --output {} --cache {} >{} 2>&1", kSources.string(), kBaked.string(),
      (fs::path(SPINHALL_SOURCE_DIR) / "build/bake-cache").string(), log.string());
  return std::system(command.c_str()) == 0 ? std::string() : readText(log);
}

class ExtraTheme : public SlotTest {
protected:
  // What goes wrong here must fail the test, not leave it skipped.
  static void SetUpTestSuite() {
    try {
      clover = nextFreeId();
      writeSources(clover);
      bakeFailure = bakeSources();
    } catch (const std::exception& error) {
      bakeFailure = error.what();
    }
  }

  ExtraTheme() : SlotTest({.resFolder = kBaked}) {}

  void SetUp() override { ASSERT_EQ(bakeFailure, "") << "the extra theme did not bake"; }

  std::string pictureOf(std::string_view node) {
    return std::string(dynamic_cast<engine::Sprite&>(game.node(node)).pictureName());
  }

  /// One of the emitters that the win display adds to the screen.
  const engine::ParticleEmitter* winBurst() {
    for (const auto& child : game.app().runningView()->children()) {
      if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get())) return emitter;
    }
    return nullptr;
  }

  static inline std::string bakeFailure;
  static inline int clover = 0;
};

// One test, for the scratch folder is shared. The lists of themes that tests and tools play include it.
TEST_F(ExtraTheme, HasATileARoomAndAWinOfItsOwn) {
  EXPECT_THAT(server::slotThemes(kBaked), testing::Contains(clover));
  enterLobby();
  EXPECT_EQ(game.text(fmt::format("#{}/lineCount", clover)), "25 line");
  EXPECT_NE(game.find(fmt::format("#{}/icon_0", clover)), nullptr);
  game.wait(2);
  game.shot(kScratch / "lobby.png");

  joinGame(clover, screen::kSlots);
  game.wait(1.1);
  EXPECT_EQ(pictureOf("solt_back"), "res/gres/solt1/pic/Clover.jpg");
  EXPECT_EQ(theme().id, clover);
  spin(Outcome::LineWin);
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row)
      EXPECT_THAT(std::string(cell(row, reel).picture()), testing::StartsWith("solt_Clover_item_"));
  }
  const auto* meter = dynamic_cast<TierMeter*>(game.node("jackpotPic").childByTag(TierMeter::kTag));
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->name(), fmt::format("JackpotGame{}", clover));

  game.until([this] { return winBurst() != nullptr; }, "the win burst");
  EXPECT_EQ(winBurst()->file(), "res/gres/particles/20b.plist");
  game.shot(kScratch / "room.png");
  untilIdle();

  // The celebrations are in the colours that its row names.
  open<BigWin>().initItemTexture(theme().big_win, theme().fntfile, false, 8888);
  EXPECT_TRUE(game.isShown("game5"));
  EXPECT_FALSE(game.isShown("game10"));
  game.wait(1.5);
  game.shot(kScratch / "big-win.png");
  game.tap("layoutContrller");
  OtherInfoBox* seat = nullptr;
  for (const auto& child : game.node("seatUser1").children())
    if (!seat) seat = dynamic_cast<OtherInfoBox*>(child.get());
  ASSERT_NE(seat, nullptr);
  OtherInfoBox& card = *seat;
  card.showPlayer({.name = "Ann", .wins = 1234});
  card.show();
  card.showAnimations(protocol::slots::BonusType::BigWin, theme());
  EXPECT_TRUE(card.node("win3").isVisible());
  EXPECT_FALSE(card.node("win10").isVisible());
  game.wait(0.8);
  game.shot(kScratch / "seat.png");
}

}  // namespace
}  // namespace app::solt1
