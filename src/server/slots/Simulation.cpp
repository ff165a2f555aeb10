/*
 * Spins a machine in a loop at bet rate 1 and adds what each spin costs, wins and triggers to a
 * Tally. One random source, one Progress and one set of pools last for the whole run, so later
 * spins build on what earlier ones left.
 */
#include "server/slots/Simulation.h"

#include "server/frame/Random.h"
#include "server/slots/CardGame.h"
#include "server/slots/Payout.h"

namespace server::slots {

Tally simulate(const Machine& machine, const SlotTables& tables, std::int64_t spins, std::uint64_t seed) {
  using protocol::slots::BonusType;
  Random random(seed);
  Progress progress;
  Pools pools;
  Tally tally;
  for (; tally.spins < spins; ++tally.spins) {
    const Payout payout = payOut(machine, machine.spin(random), 1, progress, pools);
    const Spin& spin = payout.spin;
    tally.staked += payout.cost;
    tally.won += payout.win();
    if (spin.cardLevel > 0)
      tally.won += CardGame(tables.cardLevels, spin.cardLevel, payout.stake, random).playOut();

    // Adds at most one per spin, and a spin that pays nothing itself but opens a bonus still
    // counts.
    tally.wins += payout.win() > 0 || spin.bonuses() > 0;
    tally.bigWins += payout.celebration == BonusType::BigWin;
    tally.scatters += spin.scatterOdds > 0;
    tally.scatterJackpots += payout.celebration == BonusType::ScatterJackpot;
    tally.freeSpinAwards += spin.freeSpins > 0;
    tally.cardGames += spin.cardLevel > 0;
    tally.jackpots += spin.jackpotTier > 0;
  }
  return tally;
}

}  // namespace server::slots
