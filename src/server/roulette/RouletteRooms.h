// The roulette rooms, free play and tournament: taking and leaving a seat, and the orders sent from one.
#pragma once

#include "server/frame/Hall.h"
#include "server/roulette/Sitting.h"
#include "server/store/RecordStore.h"

namespace server::roulette {

class RouletteRooms : public Feature, public RoomService {
public:
  explicit RouletteRooms(Hall& hall);

  Door door() const override { return "roulette"; }
  void describe(const Game& game, protocol::LobbyGame& listing) override;
  RoomId join(Player& player, const Game& game) override;
  void leave(Player& player) override;

private:
  struct Visit;

  /// Signs up a handler `Reply(Visit&, const Request&)` for an order that needs a seat.
  template <class Order, class Handler>
  void serve(Handler handler);
  void serveRounds();
  void serveTournament();

  House houseOf(int gameId) const;
  std::optional<Sitting> sittingOf(Player& player);
  /// False when the player has no match at this table that is worth going back to.
  bool rejoinMatch(const House& house, Sitting& sitting, Player& player) const;
  /// For a player who is back in the lobby though no "exitGame" came, as when the program ended mid-round.
  void settleAbandonedSeat(Player& player);

  Hall& hall_;
  const Terms terms_;
  const PayTable pays_;
  RecordStore<Sitting> sittings_;
};

}  // namespace server::roulette
