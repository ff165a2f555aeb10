/*
 * Shows what the current game costs and turns the two buttons into orders: one asks for the same
 * game again, the other leaves the room and opens the lobby at once.
 */
#include "app/views/roulette/match/MatchTipsBox.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/Screens.h"
#include "app/views/common/Catalog.h"
#include "app/views/roulette/NetData.h"
#include "engine/Nodes.h"

namespace app::roulette {

void MatchTipsBox::onCreate() {
  onClick("sureBtn", [this] { getApp().shared<NetData>().sendJointGame(); });
  onClick("returnBtn", [this] {
    getApp().shared<NetData>().sendExitGame();
    getApp().run(screen::kLobby);
  });
  showCost();
}

// A game that names no cost has none.
void MatchTipsBox::showCost() {
  // This default, no chips, stays when the game is not found, is not a match or names no cost.
  protocol::ItemAmount cost{protocol::kChipsItem, 0};
  if (const auto* game = netData().findGame(netData().mGameID); game && game->others.match) {
    cost = game->others.match->cost.value_or(cost);
  }
  sprite("icon").setPicture(catalog::itemIcon(getApp(), cost.id));
  label("cost").setText(ex::getMoneyStr1(cost.num));
}

}  // namespace app::roulette
