// What the areas of the roulette table pay, and which lists of bets a table takes.
#pragma once

#include <utility>
#include <vector>

#include "protocol/Roulette.h"
#include "protocol/Table.h"

namespace server::roulette {

using protocol::Amount;
using Bets = std::vector<protocol::RouletteBet>;

Amount totalOf(const Bets& bets);

class PayTable {
public:
  explicit PayTable(protocol::Table<protocol::BetKind> kinds) : kinds_(std::move(kinds)) {}

  /// True when each bet has a known area of its own and at least one chip, and all stay within `limit`.
  bool accepts(const Bets& bets, Amount limit) const;
  /// All that `bets` are paid when the ball falls into `pocket`, the winning stakes included.
  Amount payout(const Bets& bets, int pocket) const;
  std::vector<int> areasPaying(int odds) const;

private:
  protocol::Table<protocol::BetKind> kinds_;
};

}  // namespace server::roulette
