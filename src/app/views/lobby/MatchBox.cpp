/*
 * Shows one tournament's terms and sends the order to join it. Whoever opens the box must then
 * call setID, which fills either the slot half or the roulette half of the layout. Only the id is
 * kept: the refresh each second and the join button find the game's record again through it.
 */
#include "app/views/lobby/MatchBox.h"

#include "app/gex/ex.h"
#include "app/views/NetData.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

using protocol::MatchTerms;
using protocol::PlayKind;

constexpr std::size_t kRewardPlaces = 4;
constexpr double kMillisecondsPerSecond = 1000;
constexpr double kRefreshSeconds = 1;

}  // namespace

void MatchBox::onCreate() {
  onClick("returnBtn", [this] { close(); });
  onClick("jointBtn", [this] { join(); });
}

void MatchBox::setID(int id) {
  mID = id;
  const protocol::LobbyGame* game = netData().findGame(id);
  const MatchTerms match = terms();
  // The two variants lie on top of each other, so even an unknown game must have one.
  if (game == nullptr || game->playID == PlayKind::Slots)
    showSlotTerms(match);
  else if (game->playID == PlayKind::Roulette)
    showRouletteTerms(match);
  showRewards(match.rewards);
}

MatchTerms MatchBox::terms() const {
  const protocol::LobbyGame* game = netData().findGame(mID);
  return game != nullptr ? game->others.match.value_or(MatchTerms{}) : MatchTerms{};
}

void MatchBox::showSlotTerms(const MatchTerms& match) {
  node("rouletteBack").hide();
  label("time1").setText(ex::getTimeStr(toSeconds(match.time)));
  showCost(match, "cost1", "costIcon1");
}

void MatchBox::showRouletteTerms(const MatchTerms& match) {
  node("slotBack").hide();
  showTimeLeft();
  showCost(match, "cost2", "costIcon2");
  label("round").setText(std::to_string(match.maxRound));
  // Nothing is subtracted here: the time is read anew each second and changes only when the
  // record's overTime does.
  every(kRefreshSeconds, [this] { showTimeLeft(); });
}

void MatchBox::showTimeLeft() {
  // overTime is in milliseconds, so 90000 is shown as 90 seconds; a missing one counts as 0.
  label("time2").setText(ex::getTimeStr(terms().overTime.value_or(0) / kMillisecondsPerSecond));
}

void MatchBox::showCost(const MatchTerms& match, std::string_view amount, std::string_view icon) {
  const auto cost = match.cost.value_or(protocol::ItemAmount{});
  label(amount).setText(ex::getMoneyStr1(cost.num));
  sprite(icon).setPicture(catalog::itemIcon(getApp(), cost.id));
}

void MatchBox::showRewards(const std::vector<int>& items) {
  // The layout numbers its places from 1. With two items, places 1 and 2 get pictures and
  // itemBack3 and itemBack4 are hidden; a fifth item would not be shown.
  for (std::size_t index = 0; index < kRewardPlaces; ++index) {
    const std::string place = std::to_string(index + 1);
    const bool filled = index < items.size();
    node("itemBack" + place).setVisible(filled);
    if (filled) sprite("item" + place).setPicture(catalog::itemIcon(getApp(), items[index]));
  }
}

void MatchBox::join() {
  // If the game is no longer found by its id, the press sends nothing.
  if (const protocol::LobbyGame* game = netData().findGame(mID))
    netData().sendJointGame(game->id, game->playID);
}

}  // namespace app::lobby
