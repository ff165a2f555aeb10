// The rooms of some games, as the lobby sees them.
#pragma once

#include <cstdint>

#include "protocol/LobbyGame.h"
#include "server/frame/Router.h"
#include "server/players/GameCatalog.h"
#include "server/players/Player.h"

namespace server {

using RoomId = std::int64_t;

class RoomService {
public:
  virtual ~RoomService() = default;

  /// Where the rooms' orders are served.
  virtual Door door() const = 0;
  /// Fills in what only the rooms know: `line`, `goods` and `others` (stakes, jackpot, tournament terms).
  virtual void describe(const Game& game, protocol::LobbyGame& listing) = 0;
  /// Takes any entry cost and seats the player, in place of a seat they may still hold here. The level and
  /// the VIP level have been checked. Throws a Refusal with CannotPayEntry when the player is too poor.
  virtual RoomId join(Player& player, const Game& game) = 0;
  /// Frees the player's seat, if they hold one: they have joined a game that is served elsewhere.
  virtual void leave(Player& player) = 0;
};

}  // namespace server
