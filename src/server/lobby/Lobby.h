// The lobby's own orders: its polls, the free chips and the way into the games.
#pragma once

#include "protocol/Lobby.h"
#include "server/frame/Hall.h"
#include "server/lobby/FreeChips.h"
#include "server/lobby/GameList.h"

namespace server {

class Lobby : public Feature {
public:
  explicit Lobby(Hall& hall);

private:
  void servePolls();
  void serveGames();
  void welcome(const Player& player, protocol::Entry::Reply& reply) const;
  protocol::GetLobbyInfo::Reply poll(Player& player) const;

  Hall& hall_;
  FreeChips freeChips_;
  GameList games_;
};

}  // namespace server
