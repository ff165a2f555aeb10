// All that decides how one roulette table is run.
#pragma once

#include <vector>

#include "server/frame/Hall.h"
#include "server/roulette/PayTable.h"
#include "server/roulette/Terms.h"

namespace server::roulette {

struct House {
  Hall& hall;
  const PayTable& pays;
  const TableTerms& table;
  const Style& style;
  const std::vector<Habit>& habits;

  Milliseconds now() const { return hall.now(); }
};

/// The wheel is fair: it knows nothing of the bets.
inline int spinWheel(Random& random) {
  return random.below(protocol::kPocketCount);
}

}  // namespace server::roulette
