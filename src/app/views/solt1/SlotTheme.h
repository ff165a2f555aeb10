// The slot machines' tables: the themes, the paylines and the tournament's symbols.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace app {
class Config;
}

namespace app::solt1 {

/// The slot themes by name, for the few places that treat one of them apart.
namespace game {
inline constexpr int kLuckySevens = 1;
inline constexpr int kJackpotFruits = 2;
inline constexpr int kJungleEyes = 3;
inline constexpr int kHiddenEmpire = 4;
inline constexpr int kMonsterLab = 5;
inline constexpr int kStarlightDiva = 10;
inline constexpr int kDinoLand = 1008;
inline constexpr int kSeaBed = 1009;
inline constexpr int kPyramidQuest = 1010;
inline constexpr int kCandyTown = 1011;
inline constexpr int kHolyDragon = 1012;
}  // namespace game

/// The folder of the paylines' pictures.
inline constexpr std::string_view kLinePictureFolder = "gres/solt1/pic/";
/// The symbols of the tournament, in the rows of `SlotSymbol`.
inline constexpr std::string_view kTournamentSymbolTable = "res/gres/solt1/dat/elementConfig.json";

struct SlotSymbol {
  std::string id;
  std::string icon_str;  ///< A sprite frame.

  void fields(auto& field) {
    field("id", id);
    field("icon_str", icon_str);
  }
};

/// File names in the slot screens' sound folder. An empty one means silence.
struct ThemeSounds {
  std::string begin, back, button, autoSpin, reelspin;
  std::string stop1, stop2, stop3, stop4, stop5;
  std::string scatter, bigWin, jackpot, win, win0, other, freespin;

  /// Reels count from 0.
  std::string_view stop(int reel) const;

  void fields(auto& field) {
    field("begin", begin);
    field("back", back);
    field("button", button);
    field("auto", autoSpin);
    field("reelspin", reelspin);
    field("stop1", stop1);
    field("stop2", stop2);
    field("stop3", stop3);
    field("stop4", stop4);
    field("stop5", stop5);
    field("scatter", scatter);
    field("bigWin", bigWin);
    field("jackpot", jackpot);
    field("win", win);
    field("win0", win0);
    field("other", other);
    field("freespin", freespin);
  }
};

struct SlotTheme {
  static constexpr std::string_view kTable = "res/gres/solt1/dat/gameInfoConfig.json";
  static constexpr int kHelpPages = 3;
  static constexpr int kBigWinLetters = 6;

  /// The pictures of the help pages, first to last, that a `help_img` stem stands for.
  static std::vector<std::string> helpPages(std::string_view stem);
  /// The frames of the big win's letters, first to last, that a `big_win` stem stands for.
  static std::vector<std::string> bigWinLetters(std::string_view stem);

  int id = 0;
  std::string back_img;
  std::string plist_str;
  std::string help_img;  ///< A stem, which `helpPages` completes.
  std::string big_win;   ///< A stem, which `bigWinLetters` completes.
  std::string fntfile;
  std::vector<SlotSymbol> element;
  double musictime = 0;   ///< Seconds from the opening sound to the music.
  double effecttime = 3;  ///< Seconds between repeats of the reels' sound.
  ThemeSounds music;
  std::string scatter_img;   ///< The scatter popup's picture; empty in a theme without a scatter.
  std::string scatter_img1;  ///< The same on a seat card.

  // What sets the theme's screen apart besides its pictures and sounds.
  std::string burst;        ///< The particles of the win display, shot in from above and below.
  std::string jackpot;      ///< The jackpot meter, by its layout's name under solt1/jackpot; empty for none.
  bool mystery = false;     ///< The mystery panel, and the ribbon that tells of a neighbour's scatter win.
  bool hunt_bar = false;    ///< The scatter jackpot's bar above the reels.
  bool free_spins = false;  ///< The free-spin box.
  int edge_skip = 0;        ///< Symbols at the end of the list that the first and last reels leave out.
  /// The celebrations' colours, by the game whose set the theme shows: its own, or one that it borrows. The
  /// big-win popup shows the fireworks "game" + `fireworks`, and a seat card the glow "win" + `glow`.
  int fireworks = 0;
  int glow = 0;

  void fields(auto& field) {
    field("id", id);
    field("back_img", back_img);
    field("plist_str", plist_str);
    field("help_img", help_img);
    field("big_win", big_win);
    field("fntfile", fntfile);
    field("element", element);
    field("musictime", musictime);
    field("effecttime", effecttime);
    field("music", music);
    field("scatter_img", scatter_img);
    field("scatter_img1", scatter_img1);
    field("burst", burst);
    field("jackpot", jackpot);
    field("mystery", mystery);
    field("hunt_bar", hunt_bar);
    field("free_spins", free_spins);
    field("edge_skip", edge_skip);
    field("fireworks", fireworks);
    field("glow", glow);
  }
};

struct Payline {
  static constexpr std::string_view kTable = "res/gres/solt1/dat/lineConfig.json";

  int id = 0;
  std::vector<int> seat_ints;  ///< A cell for each reel: row x 10 + reel, from 0 and from the top left.
  std::vector<int> color_ints;
  std::string icon_str;  ///< A file in `kLinePictureFolder`.

  engine::Color color() const;

  void fields(auto& field) {
    field("id", id);
    field("seat_ints", seat_ints);
    field("color_ints", color_ints);
    field("icon_str", icon_str);
  }
};

/// The theme of that game, or null if the table has no row for it.
const SlotTheme* slotTheme(Config& config, int gameId);
/// The same for a screen that must show the theme: a missing row is reported, and a blank theme, with no
/// pictures, stands in for it.
const SlotTheme& shownTheme(Config& config, int gameId);

/// The layout of the frame around the reels of a theme that is played freely; a tournament has its own.
std::string reelFrameLayout(int gameId);

/// With their ids as text, which is how a result grid holds them.
std::vector<SlotSymbol> tournamentSymbols(Config& config);

}  // namespace app::solt1
