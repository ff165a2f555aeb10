// The clock and the rounds of a match, as the rank panel and the ranking box both write them.
#pragma once

#include <string>

#include "app/gex/ex.h"
#include "app/views/NetState.h"
#include "protocol/Roulette.h"

namespace app::roulette {

/// Empty once the time has run out.
inline std::string matchTimeText(const protocol::RouletteRoomInfo& info) {
  return info.matchTime > 0 ? ex::getTimeStr1(toSeconds(info.matchTime)) : "";
}

inline std::string matchRoundText(const protocol::RouletteRoomInfo& info) {
  return std::to_string(info.matchRound) + "/" + std::to_string(info.matchRoundMax);
}

}  // namespace app::roulette
