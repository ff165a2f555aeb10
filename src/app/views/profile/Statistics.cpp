/*
 * Splits a player's rows into the totals block and the list of games. rebuild empties the list and
 * fills it anew, so it can be called at each redraw of the panel without doubling rows.
 */
#include "app/views/profile/Statistics.h"

#include <array>

#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app {
namespace {

using protocol::GameStatistics;

constexpr std::array kRouletteGames{6, 7, 102, 103, 202, 203};

/// The totals block and the rows name their four labels alike.
void writeFigures(const engine::NamedNodes& labels, const GameStatistics& figures) {
  labels.label("allround").setText(ex::getMoneyStr1(figures.allRound));
  labels.label("allwin").setText(ex::getMoneyStr1(figures.allWin));
  labels.label("allwinmoney").setText(ex::getMoneyStr1(figures.allWinMoney));
  labels.label("maxnumround").setText(ex::getMoneyStr1(figures.maxNumRound));
}

}  // namespace

void Statistics::rebuild() {
  engine::ListView& rows = panel_.list("statisticeLV");
  rows.removeAllItems();
  GameStatistics totals;
  for (const GameStatistics& row : statisticsData) {
    // The totals arrive as a row among the games, marked by its id, and must not be listed as a
    // game.
    if (row.gameId == GameStatistics::kTotalsRow) {
      totals = row;
    } else if (isListed(row)) {
      addRow(row);
    }
  }
  // Counted after filtering, so the note also shows when there are rows but none is listed.
  panel_.node("noRecords").setVisible(rows.itemCount() == 0);
  writeFigures(engine::Subtree(panel_, panel_.node("Panel_12")), totals);
}

bool Statistics::isListed(const GameStatistics& game) const {
  // With PlayedSlots, game 102 is left out even after 10 rounds, as it is a roulette game, and so
  // is a slot game with 0 rounds.
  return games_ == Games::All || (game.allRound != 0 && !ex::hasMapData(kRouletteGames, game.gameId));
}

void Statistics::addRow(const GameStatistics& game) {
  const auto row = engine::Layout::buildItem("res.gres.InfoBoxItem", "back", panel_.list("statisticeLV"));
  row.sprite("userimage").setPicture(catalog::gameEmblem(panel_.getApp(), game.gameId));
  writeFigures(row, game);
}

}  // namespace app
