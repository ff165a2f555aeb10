// Runs the rounds of one roulette table, for the length of one order.
//
// Nothing happens between orders: each begins by catching up with the clock. The steps that a client must not
// miss wait for the client. Betting opens when it polls, so it gets the whole period, and the pause is
// counted from the moment it last fetched the result, so the payout is shown to its end.
#pragma once

#include <optional>

#include "server/roulette/Sitting.h"

namespace server::roulette {

class Croupier {
public:
  Croupier(const House& house, Sitting& sitting, Player& player)
      : house_(house), sitting_(sitting), turn_(sitting.turn), player_(player) {}

  /// Spins and pays if their time has come.
  void catchUp();
  void openBettingIfDue();

  /// Replaces the player's bets. A list that the table cannot take leaves them as they were.
  void placeBets(int round, const Bets& bets);
  void declareReady();
  /// Spins first, if the time is up or all are ready. Nothing while that round has no result.
  std::optional<protocol::RouletteResult> fetchResult(int round);

  /// Ends the round at once: a stake is played if betting has closed for the player, and returned otherwise.
  void clearTable();

private:
  bool isBetting() const { return turn_.phase == Turn::Phase::Betting; }
  bool isBettingOver() const;
  void openBetting();
  void spin();
  void startPause();
  void pay();

  const House& house_;
  Sitting& sitting_;
  Turn& turn_;
  Player& player_;
};

}  // namespace server::roulette
