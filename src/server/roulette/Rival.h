// A computer player at roulette. It settles on its bets when a round opens and lays them down one by one.
#pragma once

#include "server/roulette/House.h"

namespace server::roulette {

struct Rival {
  /// The seat number of a tournament's entrant who plays at another table.
  static constexpr int kElsewhere = 0;

  int no = kElsewhere;
  Player person;
  Bets bets;
  Milliseconds startsAt = 0;
  Milliseconds readyAt = 0;
  Amount won = 0;  ///< Since it sat down.

  bool isSeated() const { return no != kElsewhere; }
  bool isReady(Milliseconds now) const { return now >= readyAt; }
  Bets betsDown(Milliseconds now) const;

  /// Chooses its bets and pays for them.
  void planRound(const House& house);
  void collect(const House& house, int pocket);

  void fields(auto& field) {
    field("no", no);
    field("person", person);
    field("bets", bets);
    field("startsAt", startsAt);
    field("readyAt", readyAt);
    field("won", won);
  }
};

}  // namespace server::roulette
