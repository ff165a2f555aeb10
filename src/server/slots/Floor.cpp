/*
 * Holds a machine for each paytable and takes a bet through spin, payout and bookkeeping. Pools
 * are stored per game with the moment up to which the crowd has played, and loading them first
 * plays the crowd's overdue spins. Loading can therefore write to the store, even when a game is
 * only being listed.
 */
#include "server/slots/Floor.h"

#include <algorithm>
#include <utility>

namespace server::slots {
namespace {

/// Keeps the first order after a long pause quick.
constexpr std::int64_t kMostCrowdSpinsAtOnce = 100;

}  // namespace

Floor::Floor(Hall& hall)
    : hall_(hall),
      tables_(SlotTables::load(hall.options.resFolder)),
      standings_(hall.database),
      pools_(hall.database, "slotPools") {
  for (const PaytableRow& paytable : tables_.paytables) machines_.emplace_back(paytable, tables_);
}

const Machine& Floor::machine(int gameId) const {
  const auto found = std::ranges::find(machines_, gameId, &Machine::id);
  if (found == machines_.end()) throw Refusal("There is no such game.");
  return *found;
}

Pools Floor::loadPools(const Machine& machine) {
  if (machine.settings().pools.empty()) return {};
  StoredPools stored = pools_.load(machine.id());
  // With 90 elapsed and a pace of 20, 4 spins are due. Spins above the cap are dropped, not
  // postponed, because saving stamps the pools with the latest crowd spin.
  const auto due = std::min((lastCrowdSpin() - stored.crowdPlayedUntil) / crowdPace(), kMostCrowdSpinsAtOnce);
  if (due <= 0) return stored.pools;
  Progress progress;
  for (std::int64_t spin = 0; spin < due; ++spin) {
    // Only the effect on the pools is kept: the payout is discarded, and the progress is a
    // throwaway shared by this batch.
    payOut(machine, machine.spin(hall_.random), 1, progress, stored.pools);
  }
  savePools(machine, stored.pools);
  return stored.pools;
}

void Floor::savePools(const Machine& machine, const Pools& pools) {
  if (!machine.settings().pools.empty()) pools_.save(machine.id(), {pools, lastCrowdSpin()});
}

void Floor::checkRate(int betRate) const {
  // The rate must equal one on the list; values in between are refused.
  if (std::ranges::count(tables_.room.betRates, betRate) == 0) throw Refusal("That bet is not offered.");
}

void Floor::checkBet(const Machine& machine, const protocol::slots::Bet::Request& bet) const {
  checkRate(bet.betRate);
  if (bet.lines != machine.paytable().lines) throw Refusal("That number of lines is not offered.");
}

Payout Floor::takeBet(Player& player, const Machine& machine, int betRate, Standing& standing) {
  // Takes the staged spin out as it reads it, so it serves one bet. Without one, the spin is
  // random.
  const auto staged = std::exchange(standing.staged, std::nullopt);
  Spin spin = staged ? machine.evaluate(*staged) : machine.spin(hall_.random);
  Pools pools = loadPools(machine);
  Payout payout = payOut(machine, std::move(spin), betRate, standing.progress, pools);
  // The cost is known only from the payout, so the debit comes after it. On a refusal this bet's
  // pools are not saved, but `standing` has already changed. The win is credited later, so it
  // cannot help to cover the stake.
  if (!player.debitChips(payout.cost)) throw Refusal("You do not have enough chips.");
  savePools(machine, pools);

  player.creditChips(payout.win());
  player.credit(ItemAmount{protocol::kDiamondItem, payout.spin.diamonds});
  hall_.recordRound(player, {.gameId = machine.id(), .stake = payout.cost, .won = payout.win()});
  return payout;
}

void Floor::describe(const Machine& machine, protocol::LobbyGame& listing) {
  const auto& rates = tables_.room.betRates;
  listing.line = machine.paytable().lines;
  // The first and last rates serve as the lowest and highest, so the list must be ascending and
  // not empty.
  listing.goods = listing.others.bet = machine.stake(rates.front());
  listing.others.maxBet = machine.stake(rates.back());
  const auto pools = loadPools(machine).amounts(machine, rates.front());
  // The lobby shows the first pool only, as it stands for the first rate.
  if (!pools.empty()) listing.others.jackpot = protocol::LobbyJackpot{pools.front().chips};
}

protocol::slots::SlotRoomBase Floor::base(const Machine& machine, int betRate) const {
  return {.lines = machine.paytable().lines,
          .chips = machine.settings().chips,
          .bets = tables_.room.betRates,
          .betRate = betRate};
}

protocol::slots::Bet::Reply Floor::show(const Machine& machine, const Payout& payout) {
  protocol::slots::Bet::Reply reply;
  reply.result = machine.grid(payout.spin.stops);
  // This is the line win alone, not the win() that takeBet() credits.
  reply.winNum = payout.lineWin;
  reply.odds = payout.spin.lineOdds;
  reply.winInfo = payout.spin.lines;
  return reply;
}

}  // namespace server::slots
