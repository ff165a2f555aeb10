// The games as one player sees them in the lobby, and the way into their rooms.
#pragma once

#include <vector>

#include "protocol/Lobby.h"
#include "server/frame/Hall.h"

namespace server {

/// A game id that is not in the catalog is refused.
class GameList {
public:
  explicit GameList(Hall& hall) : hall_(hall) {}

  std::vector<protocol::LobbyGame> all(const Player& player) const;
  protocol::LobbyGame one(const Player& player, int gameId) const;
  std::vector<protocol::LobbyGame> tablesOf(const Player& player, int gameId) const;
  protocol::JointGame::Reply join(Player& player, int gameId);

private:
  const Game& gameOf(int gameId) const;
  const Game& behindTile(const Game& game) const { return gameOf(game.leadsTo.value_or(game.id)); }
  RoomService* roomsOf(const Game& game) const;
  protocol::LobbyGame listing(const Player& player, const Game& game) const;
  void leaveAllBut(const RoomService& kept, Player& player);

  Hall& hall_;
};

}  // namespace server
