// One table of five seats: a player's, and four for computer players, who play the same machine by the same
// rules. Nothing runs between orders; the neighbours catch up with the clock when they are asked to.
#pragma once

#include <optional>
#include <vector>

#include "server/slots/Floor.h"

namespace server::slots {

struct Neighbour {
  int seat = 0;
  std::optional<Player> player;  ///< Nobody while the seat is vacant.
  Milliseconds changesAt = 0;    ///< When they leave, or when the vacant seat is taken.
  Milliseconds nextSpinAt = 0;
  int betRate = 0;
  Amount won = 0;  ///< Since they sat down.
  Progress progress;

  // Not stored, so that one reply tells of each and no later one.
  protocol::slots::BonusType celebration = protocol::slots::BonusType::None;
  Amount award = 0;

  void fields(auto& field) {
    field("seat", seat);
    field("player", player);
    field("changesAt", changesAt);
    field("nextSpinAt", nextSpinAt);
    field("betRate", betRate);
    field("won", won);
    field("progress", progress);
  }
};

class Room {
public:
  Room() = default;
  /// With every seat taken.
  Room(Floor& floor, const Machine& machine);

  RoomId id() const { return id_; }
  int gameId() const { return gameId_; }
  const std::vector<Neighbour>& neighbours() const { return neighbours_; }

  /// A new id, so that a late order for the seat's last use cannot touch this one.
  void renumber(Random& random);
  void vacateOneSeat(Floor& floor);
  void comeAndGo(Floor& floor);
  /// Plays the neighbours' spins that fell between the two times. Gives the odds of their scatter wins.
  int play(Floor& floor, Milliseconds from, Milliseconds until);
  /// Gives the neighbours their share of a scatter win, but for the one who won it.
  void shareScatter(const Machine& machine, int scatterOdds, const Neighbour* winner = nullptr);

  /// The pools and all seats. The player's comes first, and tells their news.
  protocol::slots::SlotRoomInfo info(Floor& floor, Player& player) const;

  int betRate = 0;  ///< The player's.

  void fields(auto& field) {
    field("id", id_);
    field("gameId", gameId_);
    field("ownSeat", ownSeat_);
    field("neighbours", neighbours_);
    field("betRate", betRate);
  }

private:
  void seatNewcomer(Floor& floor, Neighbour& place);
  int spinFor(Floor& floor, Neighbour& neighbour, Pools& pools);

  RoomId id_ = 0;
  int gameId_ = 0;
  int ownSeat_ = 0;
  std::vector<Neighbour> neighbours_;
};

/// What a player at this bet rate gets of somebody else's scatter win.
Amount shareOfScatter(const Machine& machine, int scatterOdds, int betRate);

}  // namespace server::slots
