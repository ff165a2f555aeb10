/*
 * Asks for the tables of the game chosen in NetData and fills the three places from the reply. The
 * table buttons get their join handlers only in updateView, once the tables are known.
 */
#include "app/views/lobby/Roulettes.h"

#include "app/gex/ex.h"
#include "app/views/NetData.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

constexpr std::size_t kPlaces = 3;
constexpr int kFreeRoulette = 6;

std::string placed(std::string_view name, std::size_t index) {
  // The layout counts from 1, so "rouBtn" with index 0 gives "rouBtn1".
  return std::string(name) + std::to_string(index + 1);
}

}  // namespace

void Roulettes::onCreate() {
  onClick("closeBtn", [this] { close(); });
  onReply<protocol::GetPlayInfo>([this](const auto& reply) { updateView(reply.games); });
  after(0, [this] {
    netData().sendGetPlayInfo(netData().mPlayID, netData().mGameID, Request::Silent);
    updateTextrue();
  });
}

// The layout's own pictures are those of the tournament.
void Roulettes::updateTextrue() {
  if (netData().mGameID != kFreeRoulette) return;
  for (std::size_t index = 0; index < kPlaces; ++index)
    button(placed("rouBtn", index)).setPicture("base_item_1007.png");
}

void Roulettes::updateView(const std::vector<protocol::LobbyGame>& tables) {
  // Two tables fill two places and leave the third as the layout has it; a fourth table is
  // ignored.
  for (std::size_t index = 0; index < std::min(tables.size(), kPlaces); ++index) {
    const protocol::LobbyGame& table = tables[index];
    label(placed("roumin", index)).setText(ex::getMoneyStr2(table.others.bet));
    label(placed("roumax", index)).setText(ex::getMoneyStr2(table.others.maxBet));
    // The id is copied into the handler, because the table belongs to the reply and may be gone
    // when the button is pressed.
    onClick(placed("rouBtn", index),
            [this, id = table.id] { netData().sendJointGame(id, protocol::PlayKind::Roulette); });
  }
}

}  // namespace app::lobby
