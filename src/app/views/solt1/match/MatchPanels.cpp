/*
 * Writes the room's state from the shared NetData onto the tournament screen: jackpot tiers, the
 * player's strip and the seat cards. The class keeps no copy of the room, so a reply must be
 * stored there before updatePool is called. That call is the full pass, while the player's name is
 * written only at construction.
 */
#include "app/views/solt1/match/MatchPanels.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr int kColossal = 1;
// The order is the tier number, counted from kColossal: "colossalLabel" looks up tier 1 and
// "miniLabel" tier 4.
constexpr std::array kTierLabels{"colossalLabel", "monsterLabel", "megaLabel", "miniLabel"};

}  // namespace

MatchPanels::MatchPanels(View& screen)
    : screen_(screen), room_(screen.getApp().shared<NetData>()), strip_(screen, "chipsLabel", "lvTxt") {
  screen_.label("nameLabel").setText(screen_.user().name);
}

void MatchPanels::updatePool() {
  showTiers();
  strip_.refresh();
  showSeats();
  updateChips();
}

// A tier that the room does not name holds nothing.
void MatchPanels::showTiers() {
  int tier = kColossal;
  for (const char* name : kTierLabels) {
    const auto* pool = ex::mapInfo(room_.mGameInfo.jackpot, tier++);
    screen_.label(name).setText(ex::getMoneyStr1(pool ? pool->chips : 0));
  }
  const auto* top = ex::mapInfo(room_.mGameInfo.jackpot, kColossal);
  // Only the first item of the top tier is shown, and a missing or empty list counts as no prize.
  showItemPrize(top && top->items && !top->items->empty() ? &top->items->front() : nullptr);
}

// An item takes the place of the top tier's chips.
void MatchPanels::showItemPrize(const protocol::ItemAmount* prize) {
  // Both groups are set on each call, so the chips come back once the item is gone.
  for (const char* name : {"colossalLabel", "chipsIcon"}) screen_.node(name).setVisible(prize == nullptr);
  for (const char* name : {"itemIcon", "itemNum"}) screen_.node(name).setVisible(prize != nullptr);
  if (!prize) return;
  screen_.label("itemNum").setText(ex::getMoneyStr1(prize->num));
  screen_.sprite("itemIcon").setPicture(catalog::itemIcon(screen_.getApp(), prize->id));
}

void MatchPanels::showSeats() {
  int card = 0;
  for (const protocol::slots::SlotSeat* seat : room_.seatsOnCards()) {
    // The number also advances past an empty seat: if the second is null, the third still fills
    // "seatUser3".
    const std::string number = std::to_string(++card);
    screen_.node("seatUser" + number).setVisible(seat != nullptr);
    if (seat) fillCard(number, seat->user);
  }
}

void MatchPanels::fillCard(const std::string& number, const protocol::UserInfo& rival) {
  screen_.label("seatName" + number).setText(rival.name);
  screen_.label("seatWins" + number).setText(ex::getMoneyStr2(rival.wins));
  screen_.label("seatLv" + number).setText(std::to_string(rival.lv));
  screen_.sprite("seatFlags" + number).setPicture(catalog::flag(screen_.getApp(), rival.flags.value_or("")));
  screen_.sprite("seatIcon" + number).setPicture(catalog::seatAvatar(screen_.getApp(), rival.pic));
}

}  // namespace app::solt1
