// The stored state of one player's stay at a roulette table. Each player has a table of their own, which
// they share with computer players.
#pragma once

#include <optional>
#include <vector>

#include "server/roulette/Rival.h"

namespace server::roulette {

struct Turn {
  enum class Phase : int {
    Betting,
    Spinning,  ///< The pocket is drawn, but no balance shows it yet.
    Settled,
  };

  int number = 0;
  Phase phase = Phase::Settled;
  bool forShow = false;  ///< It takes no bets and counts for nothing.
  int matchRounds = 0;   ///< The match's rounds that were left when it opened.
  Milliseconds deadline = 0;
  bool ready = false;
  Bets bets;  ///< The player's, already taken from their chips.
  std::optional<protocol::RouletteResult> result;
  Milliseconds paysAt = 0;
  Milliseconds endsAt = 0;

  void fields(auto& field) {
    field("number", number);
    field("phase", phase);
    field("forShow", forShow);
    field("matchRounds", matchRounds);
    field("deadline", deadline);
    field("ready", ready);
    field("bets", bets);
    field("result", result);
    field("paysAt", paysAt);
    field("endsAt", endsAt);
  }
};

struct Match {
  Milliseconds endsAt = 0;
  int roundsLeft = 0;  ///< Paid for and not yet settled.
  int roundsPlayed = 0;
  Amount won = 0;
  bool over = false;  ///< The ranking is final and the prize sent.

  void fields(auto& field) {
    field("endsAt", endsAt);
    field("roundsLeft", roundsLeft);
    field("roundsPlayed", roundsPlayed);
    field("won", won);
    field("over", over);
  }
};

struct Sitting {
  int gameId = 0;
  RoomId roomId = 0;
  int seatNo = 1;
  Turn turn;  ///< The current round.
  std::vector<Rival> rivals;
  std::optional<Match> match;

  void fields(auto& field) {
    field("gameId", gameId);
    field("roomId", roomId);
    field("seatNo", seatNo);
    field("turn", turn);
    field("rivals", rivals);
    field("match", match);
  }
};

}  // namespace server::roulette
