/*
 * Makes a player's next spin end in a chosen way. stageSpin() asks offers() whether the machine
 * can do it, lets findStops() draw spins until gives() accepts one, and stores those stops in the
 * player's Standing. offers() and gives() must stay in step, because the search has no limit and
 * ends only with a spin that fits.
 */
#include "server/slots/Staging.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "server/LocalServer.h"
#include "server/slots/Floor.h"

namespace server::slots {
namespace {

using protocol::slots::BonusType;

constexpr int kTypicalHuntPool = 25;  ///< In total bets.

bool offers(const Machine& machine, Outcome outcome) {
  const PaytableRow& paytable = machine.paytable();
  switch (outcome) {
    case Outcome::Loss:
    case Outcome::LineWin: return true;
    case Outcome::BigWin: return machine.settings().bigWin > 0;
    case Outcome::Scatter: return !paytable.scatter.empty();
    case Outcome::ScatterJackpot: return paytable.hunt > 0;
    case Outcome::FreeSpins: return !paytable.freeSpins.empty();
    case Outcome::CardGame: return !paytable.cardLevels.empty();
    case Outcome::Jackpot:
    case Outcome::TopJackpot: return !paytable.jackpots.empty();
  }
  return false;
}

// Pays the spin at bet rate 1 against fresh progress and pools, so the answer depends on the stops
// alone and not on what some player has gathered.
bool gives(const Machine& machine, const Spin& spin, Outcome outcome) {
  Progress progress;
  Pools pools;
  const BonusType celebration = payOut(machine, spin, 1, progress, pools).celebration;
  const bool isPlain = spin.bonuses() == 0 && celebration == BonusType::None;
  switch (outcome) {
    case Outcome::Loss: return isPlain && spin.lines.empty();
    // Asks for two paying lines or more; a spin with a single one is passed over.
    case Outcome::LineWin: return isPlain && spin.lines.size() > 1;
    case Outcome::BigWin: return spin.bonuses() == 0 && celebration == BonusType::BigWin;
    // The stops cannot tell these two apart: whether a scatter wins the jackpot depends on the
    // hunt steps, which stageSpin() sets to suit.
    case Outcome::Scatter:
    case Outcome::ScatterJackpot: return spin.scatterOdds > 0;
    case Outcome::FreeSpins: return spin.freeSpins > 0 && celebration == BonusType::None;
    case Outcome::CardGame: return spin.cardLevel == 1;
    // back() and front() need a jackpot in the list, which offers() has made sure of before the
    // search starts.
    case Outcome::Jackpot: return spin.jackpotTier == machine.paytable().jackpots.back().id;
    case Outcome::TopJackpot: return spin.jackpotTier == machine.paytable().jackpots.front().id;
  }
  return false;
}

// With dice of its own, so that staging does not shift what a seeded server draws for anything else.
Stops findStops(const Machine& machine, Outcome outcome) {
  Random random(machine.id());
  for (;;) {
    if (const Spin spin = machine.spin(random); gives(machine, spin, outcome)) return spin.stops;
  }
}

}  // namespace

void stageSpin(LocalServer& server, std::string_view account, int gameId, Outcome outcome) {
  const Player player = server.player(account);
  server.transact([&](Hall& hall) {
    Floor floor(hall);
    const Machine& machine = floor.machine(gameId);
    if (!offers(machine, outcome))
      throw std::runtime_error(fmt::format("game {} has no such outcome", gameId));

    Standing standing = floor.standings().load(player, gameId);
    standing.staged = findStops(machine, outcome);
    // Steps left from earlier play could let this scatter complete the hunt and win the jackpot
    // instead.
    if (outcome == Outcome::Scatter) standing.progress.huntSteps = 0;
    if (outcome == Outcome::ScatterJackpot) {
      // One step short, so that the staged scatter is the last one: a hunt of 5 is set to 4.
      standing.progress.huntSteps = machine.paytable().hunt - 1;
      // Only ever raises the pool. With a stake of 100 at bet rate 1, a pool of 700 becomes 2,500,
      // while one of 4,000 stays.
      standing.progress.huntPool = std::max(standing.progress.huntPool, kTypicalHuntPool * machine.stake(1));
    }
    floor.standings().save(player, gameId, standing);
  });
}

}  // namespace server::slots
