/*
 * Checks lists of bets against the table's areas and works out what they pay.
 */
#include "server/roulette/PayTable.h"

#include <set>

namespace server::roulette {

Amount totalOf(const Bets& bets) {
  Amount total = 0;
  for (const auto& bet : bets) total += bet.num;
  return total;
}

bool PayTable::accepts(const Bets& bets, Amount limit) const {
  std::set<int> areas;
  for (const auto& bet : bets) {
    if (!kinds_.find(bet.type) || !areas.insert(bet.type).second) return false;
    if (bet.num < 1 || bet.num > limit) return false;
    // Each bet is held against what the earlier ones left: under a limit of 100, 60 and 40 pass,
    // 60 and 50 do not. An empty list passes.
    limit -= bet.num;
  }
  return true;
}

Amount PayTable::payout(const Bets& bets, int pocket) const {
  Amount paid = 0;
  for (const auto& bet : bets) {
    const auto* kind = kinds_.find(bet.type);
    // The added 1 is the stake: 10 chips at odds of 35 bring 360.
    if (kind && kind->covers(pocket)) paid += bet.num * (kind->odds + 1);
  }
  return paid;
}

std::vector<int> PayTable::areasPaying(int odds) const {
  std::vector<int> areas;
  for (const auto& kind : kinds_) {
    if (kind.odds == odds) areas.push_back(kind.id);
  }
  return areas;
}

}  // namespace server::roulette
