// One spin turned into chips. People, computer players and the simulation all play by this one rule.
#pragma once

#include "server/slots/Machine.h"
#include "server/slots/Pools.h"

namespace server::slots {

/// What one player carries from spin to spin on one machine.
struct Progress {
  int freeSpins = 0;
  int freeSpinRate = 0;
  int huntSteps = 0;
  Amount huntPool = 0;  ///< What their stakes have added to the scatter jackpot.

  void fields(auto& field) {
    field("freeSpins", freeSpins);
    field("freeSpinRate", freeSpinRate);
    field("huntSteps", huntSteps);
    field("huntPool", huntPool);
  }
};

struct Payout {
  Spin spin;
  int betRate = 0;
  Amount stake = 0;  ///< What the wins are reckoned from.
  Amount cost = 0;   ///< The stake, or nothing for a free spin.
  Amount lineWin = 0;
  Amount scatterWin = 0;
  Amount jackpotWin = 0;  ///< A pool, or the scatter jackpot at the end of a hunt.
  /// The one popup that the round opens, if it is of a kind that the room celebrates.
  protocol::slots::BonusType celebration = protocol::slots::BonusType::None;

  /// Without the prize of a card game that the spin has opened.
  Amount win() const { return lineWin + scatterWin + jackpotWin; }
};

/// What the end of the hunt would pay now.
Amount scatterJackpot(const Machine& machine, const Progress& progress);

/// What the spin's lines and scatters are worth at this bet rate, without any effect.
Payout appraise(const Machine& machine, Spin spin, int betRate);

/// Uses a free spin if there is one, at the bet rate that won it.
Payout payOut(const Machine& machine, Spin spin, int betRate, Progress& progress, Pools& pools);

}  // namespace server::slots
