// Plays a machine alone for many spins, to measure its return and how often each bonus comes.
#pragma once

#include <cstdint>

#include "server/slots/Machine.h"

namespace server::slots {

struct Tally {
  std::int64_t spins = 0;
  Amount staked = 0;
  Amount won = 0;
  // How many of the spins brought each.
  std::int64_t wins = 0;
  std::int64_t bigWins = 0;
  std::int64_t scatters = 0;
  std::int64_t scatterJackpots = 0;
  std::int64_t freeSpinAwards = 0;
  std::int64_t cardGames = 0;
  std::int64_t jackpots = 0;

  double returnPercent() const { return 100.0 * static_cast<double>(won) / static_cast<double>(staked); }
};

/// Free spins count among the `spins`.
Tally simulate(const Machine& machine, const SlotTables& tables, std::int64_t spins, std::uint64_t seed);

/// The return of a machine whose tables hold no slip, over a quick play: the benchmark measures it closely
/// at 92 to 98 %, and this many spins, played in a small part of a second, keep it within these bounds.
struct QuickPlay {
  static constexpr std::int64_t kSpins = 20'000;
  static constexpr std::uint64_t kSeed = 1;
  static constexpr double kLowest = 83;
  static constexpr double kHighest = 107;

  static Tally of(const Machine& machine, const SlotTables& tables) {
    return simulate(machine, tables, kSpins, kSeed);
  }
  static bool holds(const Tally& tally) {
    return tally.returnPercent() >= kLowest && tally.returnPercent() <= kHighest;
  }
};

}  // namespace server::slots
