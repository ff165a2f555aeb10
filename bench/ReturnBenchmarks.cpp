/*
 * Plays each slot machine for a fixed number of spins, then reports its return and how rare each
 * kind of event was. The tables are loaded once, at registration, and shared by the benchmarks,
 * while each of them has its own Machine. A return out of bounds is reported as an error.
 */
#include <memory>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "Benchmarks.h"
#include "server/slots/Simulation.h"

namespace bench {
namespace {

using server::slots::Machine;
using server::slots::SlotTables;
using server::slots::Tally;

constexpr std::int64_t kSpins = 10'000'000;
// In percent, and both bounds are allowed values themselves.
constexpr double kLeastReturn = 92;
constexpr double kMostReturn = 98;

void measureReturn(benchmark::State& state, const Machine& machine, const SlotTables& tables) {
  Tally tally;
  while (state.KeepRunning()) tally = simulate(machine, tables, kSpins, machine.id());

  // Gives the spins per event: 50,000 wins in 10,000,000 spins make 200. An event that never came
  // gets no counter, which also avoids dividing by zero.
  const auto every = [&state](const char* name, std::int64_t count) {
    if (count > 0) state.counters[name] = static_cast<double>(kSpins) / static_cast<double>(count);
  };
  const double percent = tally.returnPercent();
  state.counters["return_percent"] = percent;
  every("win_every", tally.wins);
  every("big_win_every", tally.bigWins);
  every("scatter_every", tally.scatters);
  every("scatter_jackpot_every", tally.scatterJackpots);
  every("free_spins_every", tally.freeSpinAwards);
  every("card_game_every", tally.cardGames);
  every("jackpot_every", tally.jackpots);
  if (percent < kLeastReturn || percent > kMostReturn) {
    state.SkipWithError(fmt::format("a return of {:.2f} % is out of bounds", percent).c_str());
  }
}

}  // namespace

void registerReturnBenchmarks(const std::filesystem::path& resFolder) {
  const auto tables = std::make_shared<const SlotTables>(SlotTables::load(resFolder));
  for (const auto& paytable : tables->paytables) {
    // Runs after this function has returned, so it holds a share of the tables.
    const auto run = [tables, machine = Machine(paytable, *tables)](benchmark::State& state) {
      measureReturn(state, machine, *tables);
    };
    benchmark::RegisterBenchmark(fmt::format("return/{}", paytable.id).c_str(), run)
        ->Unit(benchmark::kSecond);
  }
}

}  // namespace bench
