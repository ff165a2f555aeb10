/*
 * Derives each pool from a shared count of spins and the count at its last win, so a single feed
 * raises all pools and no chip balance is kept.
 */
#include "server/slots/Pools.h"

#include <algorithm>

namespace server::slots {

std::vector<protocol::slots::JackpotPool> Pools::amounts(const Machine& machine, int betRate) const {
  std::vector<protocol::slots::JackpotPool> list;
  for (const auto& pool : machine.settings().pools) {
    // The list's length before the push is the index of the current pool.
    list.push_back({.id = pool.id, .chips = amount(machine, list.size(), betRate)});
  }
  return list;
}

Amount Pools::take(const Machine& machine, int tier, int betRate) {
  const auto& pools = machine.settings().pools;
  const std::size_t pool = std::ranges::find(pools, tier, &MachineRow::Pool::id) - pools.begin();
  const Amount won = amount(machine, pool, betRate);
  // New entries are 0, just as amount treats missing ones: never won, so fed by every spin so far.
  lastWon_.resize(pools.size());
  lastWon_[pool] = spins_;
  return won;
}

Amount Pools::amount(const Machine& machine, std::size_t pool, int betRate) const {
  const MachineRow::Pool& terms = machine.settings().pools.at(pool);
  const std::int64_t spinsFed = spins_ - (pool < lastWon_.size() ? lastWon_[pool] : 0);
  const Amount stake = machine.stake(betRate);
  return stake * terms.seed + stake * spinsFed * terms.feed / kFeedScale;
}

}  // namespace server::slots
