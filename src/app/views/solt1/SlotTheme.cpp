#include "app/views/solt1/SlotTheme.h"

#include <array>

#include <fmt/core.h>

#include "app/datas/Config.h"
#include "app/views/common/Catalog.h"
#include "engine/core/Log.h"

namespace app::solt1 {
namespace {

struct TournamentSymbol : SlotSymbol {
  static constexpr std::string_view kTable = kTournamentSymbolTable;
};

}  // namespace

std::string_view ThemeSounds::stop(int reel) const {
  const std::array<std::string_view, 5> stops{stop1, stop2, stop3, stop4, stop5};
  return stops[static_cast<std::size_t>(std::clamp(reel, 0, static_cast<int>(stops.size()) - 1))];
}

engine::Color Payline::color() const {
  if (color_ints.size() < 3) return {};
  const auto part = [this](std::size_t index) { return static_cast<std::uint8_t>(color_ints[index]); };
  return {part(0), part(1), part(2)};
}

// The game looks these up as they are made here, and so does the check of an update's tables.
std::vector<std::string> SlotTheme::helpPages(std::string_view stem) {
  std::vector<std::string> pages;
  for (int page = 1; page <= kHelpPages; ++page)
    pages.push_back(fmt::format("res/gres/solt1/pic/{}{}.jpg", stem, page));
  return pages;
}

std::vector<std::string> SlotTheme::bigWinLetters(std::string_view stem) {
  std::vector<std::string> letters;
  for (int letter = 1; letter <= kBigWinLetters; ++letter)
    letters.push_back(fmt::format("{}{}.png", stem, letter));
  return letters;
}

std::string reelFrameLayout(int gameId) {
  return "res.gres.solt1.ani.slot_animation" + std::to_string(gameId);
}

const SlotTheme* slotTheme(Config& config, int gameId) {
  return config.getDataFromID<SlotTheme>(gameId);
}

const SlotTheme& shownTheme(Config& config, int gameId) {
  if (const SlotTheme* theme = slotTheme(config, gameId)) return *theme;
  // A game of the lobby's list without its theme means that our tables are incomplete. Any other number
  // came from the server, which may name a game that this version does not have.
  if (config.getDataFromID<GameInfoRow>(gameId)) {
    config.reportMissingRow(SlotTheme::kTable, gameId);
  } else {
    engine::log("The server named game {}, which this version of the game does not have", gameId);
  }
  static const SlotTheme kBlank;
  return kBlank;
}

std::vector<SlotSymbol> tournamentSymbols(Config& config) {
  const auto& table = config.table<TournamentSymbol>();
  return {table.begin(), table.end()};
}

}  // namespace app::solt1
