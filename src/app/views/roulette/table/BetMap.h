// One seat's bets by the id of their area, and the way to and from the lists that travel.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "protocol/Roulette.h"

namespace app::roulette {

using protocol::Amount;
using BetMap = std::map<int, Amount>;

/// No room takes this much. A whole table of such bets, paid at the longest odds, still fits an Amount.
inline constexpr Amount kLargestBet = 1'000'000'000'000'000;

/// Leaves out the entries without a stake and those on an area that the table lacks.
inline BetMap toBetMap(const std::vector<protocol::RouletteBet>& list, const auto& kinds) {
  BetMap bets;
  for (const protocol::RouletteBet& bet : list) {
    if (bet.num > 0 && kinds.find(bet.type)) bets.emplace(bet.type, std::min(bet.num, kLargestBet));
  }
  return bets;
}

inline std::vector<protocol::RouletteBet> toBetList(const BetMap& bets) {
  std::vector<protocol::RouletteBet> list;
  list.reserve(bets.size());
  for (const auto& [area, amount] : bets) list.push_back({area, amount});
  return list;
}

}  // namespace app::roulette
