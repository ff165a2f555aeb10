// The jackpot pools of one machine, which everybody who plays it feeds. A pool is kept in total bets and
// paid at the winner's stake, so that every bet rate has the same return.
#pragma once

#include <vector>

#include "server/slots/Machine.h"

namespace server::slots {

class Pools {
public:
  void feed() { ++spins_; }
  std::vector<protocol::slots::JackpotPool> amounts(const Machine& machine, int betRate) const;
  /// Pays the tier's pool out, which starts again from its seed.
  Amount take(const Machine& machine, int tier, int betRate);

  void fields(auto& field) {
    field("spins", spins_);
    field("lastWon", lastWon_);
  }

private:
  Amount amount(const Machine& machine, std::size_t pool, int betRate) const;

  std::int64_t spins_ = 0;
  std::vector<std::int64_t> lastWon_;  ///< For each pool, what `spins_` was then.
};

}  // namespace server::slots
