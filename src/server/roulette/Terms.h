// The terms of the roulette rooms. res/server/roulette.yaml says what each means.
#pragma once

#include <optional>
#include <vector>

#include "protocol/Roulette.h"

namespace server::roulette {

// Durations in milliseconds. TableView sends betTime to the client as the full length of the
// betting countdown, beside what is left of it.
struct Timing {
  protocol::Milliseconds betTime = 0;
  protocol::Milliseconds grace = 0;
  protocol::Milliseconds reveal = 0;
  protocol::Milliseconds pause = 0;
  protocol::Milliseconds pausePerWinner = 0;

  // Hands each member to the visitor by reference under its name. A new member must be added here
  // too, or visitors will not see it.
  void fields(auto& field) {
    field("betTime", betTime);
    field("grace", grace);
    field("reveal", reveal);
    field("pause", pause);
    field("pausePerWinner", pausePerWinner);
  }
};

struct RivalTerms {
  int fewest = 0;
  int most = 0;
  double comeAndGo = 0;  ///< The chance that one arrives or leaves between two rounds.
  int mostBets = 1;
  int daring = 1;
  protocol::Milliseconds earliestReady = 0;
  protocol::Milliseconds latestReady = 0;

  void fields(auto& field) {
    field("fewest", fewest);
    field("most", most);
    field("comeAndGo", comeAndGo);
    field("mostBets", mostBets);
    field("daring", daring);
    field("earliestReady", earliestReady);
    field("latestReady", latestReady);
  }
};

/// What all free-play tables share, or all tournament tables.
struct Style {
  Timing timing;
  RivalTerms rivals;

  void fields(auto& field) {
    field("timing", timing);
    field("rivals", rivals);
  }
};

struct Habit {
  int odds = 1;
  int weight = 1;
  int share = 1;

  void fields(auto& field) {
    field("odds", odds);
    field("weight", weight);
    field("share", share);
  }
};

// A match that ends early is played on by the rivals until it has had `rounds` rounds. The number
// of entrants is quoted in the prize mail.
struct MatchRules {
  protocol::Milliseconds time = 0;
  protocol::Milliseconds lastCall = 0;
  int rounds = 0;
  int entrants = 0;
  protocol::ItemAmount cost;
  // In order of place: the first entry is for rank 1. With three prizes, place 4 gets nothing and
  // no mail.
  std::vector<protocol::ItemAmount> prizes;

  void fields(auto& field) {
    field("time", time);
    field("lastCall", lastCall);
    field("rounds", rounds);
    field("entrants", entrants);
    field("cost", cost);
    field("prizes", prizes);
  }
};

struct TableTerms {
  int id = 0;
  protocol::RouletteRoomBase base;
  // Tournament code reads this without a check, so it must be set for a table whose sittings have
  // a match.
  std::optional<MatchRules> match;

  // Takes the first chip without comparing, so the list must start with the smallest. An empty
  // list throws.
  protocol::Amount smallestChip() const { return base.chips.at(0); }

  void fields(auto& field) {
    field("id", id);
    field("base", base);
    field("match", match);
  }
};

struct Terms {
  Style freePlay;
  Style tournament;
  std::vector<Habit> habits;
  std::vector<TableTerms> tables;

  void fields(auto& field) {
    field("freePlay", freePlay);
    field("tournament", tournament);
    field("habits", habits);
    field("tables", tables);
  }
};

}  // namespace server::roulette
