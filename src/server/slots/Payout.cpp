/*
 * Values a spin in chips and applies its effects. appraise only calculates; payOut adds what
 * depends on the past: it uses up a free spin or charges the stake, feeds and empties pools, and
 * moves the hunt on. Progress and Pools are changed in place, so keeping them is the caller's
 * task.
 */
#include "server/slots/Payout.h"

#include <utility>

namespace server::slots {
namespace {

using protocol::slots::BonusType;

void hunt(const Machine& machine, Progress& progress, Payout& payout) {
  progress.huntPool += payout.cost * machine.settings().huntFeed / kFeedScale;
  // Steps count scatter symbols, not wins, and a free spin earns them too, though its cost of 0
  // adds nothing to the pool.
  if (payout.scatterWin > 0) progress.huntSteps += payout.spin.scatters;
  if (progress.huntSteps < machine.paytable().hunt) return;
  payout.jackpotWin = scatterJackpot(machine, progress);
  // Steps beyond the goal are lost: with a goal of 10, going from 9 to 12 starts again at 0.
  progress.huntSteps = 0;
  progress.huntPool = 0;
}

BonusType celebrationOf(const Machine& machine, const Payout& payout) {
  if (payout.scatterWin > 0) return payout.jackpotWin > 0 ? BonusType::ScatterJackpot : BonusType::Scatter;
  if (payout.jackpotWin > 0) {
    const bool hasTiers = machine.paytable().jackpots.size() > 1;
    // The tier's id becomes the popup's value, so the ids of a machine with several tiers must
    // match BonusType.
    return hasTiers ? static_cast<BonusType>(payout.spin.jackpotTier) : BonusType::Jackpot;
  }
  // The big win's popup would take the place of the card game.
  const int bigWin = machine.settings().bigWin;
  const bool isBig = bigWin > 0 && payout.lineWin >= bigWin * payout.stake && payout.spin.cardLevel == 0;
  return isBig ? BonusType::BigWin : BonusType::None;
}

}  // namespace

// The seed is reckoned at rate 1, or raising the bet for the last step would raise the prize.
Amount scatterJackpot(const Machine& machine, const Progress& progress) {
  return machine.settings().huntSeed * machine.stake(1) + progress.huntPool;
}

Payout appraise(const Machine& machine, Spin spin, int betRate) {
  Payout payout{.spin = std::move(spin), .betRate = betRate, .stake = machine.stake(betRate)};
  // With 10 chips a line, 20 lines and rate 2, the stake is 400: line odds of 5 pay 100, scatter
  // odds of 3 pay 1200.
  payout.lineWin = payout.spin.lineOdds * machine.settings().chips * betRate;
  payout.scatterWin = payout.spin.scatterOdds * payout.stake;
  return payout;
}

Payout payOut(const Machine& machine, Spin spin, int betRate, Progress& progress, Pools& pools) {
  const bool isFree = progress.freeSpins > 0;
  Payout payout = appraise(machine, std::move(spin), isFree ? progress.freeSpinRate : betRate);
  if (isFree) {
    --progress.freeSpins;
  } else {
    payout.cost = payout.stake;
    // Fed before a jackpot is taken, so the winning spin's own part is in the prize.
    pools.feed();
  }

  if (payout.spin.jackpotTier > 0)
    payout.jackpotWin = pools.take(machine, payout.spin.jackpotTier, payout.betRate);
  if (machine.paytable().hunt > 0) hunt(machine, progress, payout);
  if (payout.spin.freeSpins > 0) {
    progress.freeSpins += payout.spin.freeSpins;
    // Free spins won during a free spin keep the old rate, since payout.betRate is then that same
    // rate.
    progress.freeSpinRate = payout.betRate;
  }
  payout.celebration = celebrationOf(machine, payout);
  return payout;
}

}  // namespace server::slots
