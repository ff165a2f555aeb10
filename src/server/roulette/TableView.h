// A roulette table as its player's client is told of it.
#pragma once

#include <vector>

#include "server/roulette/Sitting.h"

namespace server::roulette {

class TableView {
public:
  TableView(const House& house, const Sitting& sitting, Player& player)
      : house_(house), sitting_(sitting), turn_(sitting.turn), player_(player) {}

  /// The player's own seat carries their news.
  protocol::RouletteRoomInfo roomInfo() const;
  protocol::roulette::GetBetInfo::Reply bets() const;
  /// For a sitting with a match.
  protocol::roulette::GetRank::Reply ranking() const;

private:
  bool isBetting() const { return turn_.phase == Turn::Phase::Betting; }
  Milliseconds timeUntil(Milliseconds moment) const;
  Milliseconds betTime() const { return isBetting() ? timeUntil(turn_.deadline) : 0; }
  protocol::RouletteSeat seat(int no, bool ready, const Player& person) const;

  const House& house_;
  const Sitting& sitting_;
  const Turn& turn_;
  Player& player_;
};

}  // namespace server::roulette
