/*
 * Spins real machines with chosen symbols in the window and checks the lines, odds, diamonds and
 * jackpot tier that come out. spinShowing loads the tables afresh on each call, so the strips that
 * one case rewrites do not reach the next. The last test leaves the strips alone and plays every
 * paytable in bulk, comparing its totals with rough bounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/slots/Machine.h"
#include "server/slots/Simulation.h"

namespace server::slots {
namespace {

using protocol::slots::LineWin;
using testing::ElementsAre;

/// A real machine whose reels are cut down to these three rows.
Spin spinShowing(int gameId, const std::array<std::vector<std::string>, kRows>& rows) {
  // Both lookups are dereferenced at once, so gameId must have a row among the machines and among
  // the paytables.
  SlotTables tables = SlotTables::load("res");
  auto& strips = std::ranges::find(tables.machines, gameId, &MachineRow::id)->strips;
  // A strip lists its symbols from top to bottom: the first reel of the bent-lines test becomes "8
  // 12 11".
  for (int reel = 0; reel < kReels; ++reel)
    strips[reel] = rows[0][reel] + " " + rows[1][reel] + " " + rows[2][reel];
  return Machine(*std::ranges::find(tables.paytables, gameId, &PaytableRow::id), tables).evaluate({});
}

TEST(Machine, PaysALineItsBestRunFromTheFirstReel) {
  struct Case {
    const char* what;
    std::vector<std::string> topRow;
    int length, odds;
    Amount diamonds;
  };
  const std::vector<std::string> blanks(kReels, "0");
  for (const Case& c : std::vector<Case>{
           {"three cherries", {"4", "4", "4", "5", "4"}, 3, 10, 0},
           {"not from the first reel", {"5", "4", "4", "4", "4"}, 0, 0, 0},
           {"a pair that pays", {"1", "1", "4", "1", "1"}, 2, 1, 0},
           {"a wild first", {"10", "5", "10", "5", "4"}, 4, 50, 0},
           {"mixed bars beat a short pure run", {"1", "1", "1", "2", "3"}, 5, 15, 0},
           {"a short pure run beats mixed sevens", {"9", "9", "9", "8", "7"}, 3, 100, 0},
           {"wilds count as the best symbol", {"10", "10", "10", "4", "5"}, 3, 100, 0},
           {"five sevens bring diamonds", {"7", "10", "7", "7", "7"}, 5, 500, 5},
           {"a wild is no jackpot symbol", {"11", "10", "11", "11", "11"}, 0, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    const Spin spin = spinShowing(1013, {c.topRow, blanks, blanks});
    // A length of 0 in the table means that no line may be reported at all, not a line of length
    // 0.
    EXPECT_EQ(spin.lines, (c.length > 0 ? std::vector<LineWin>{{1, c.length}} : std::vector<LineWin>{}));
    EXPECT_EQ(spin.lineOdds, c.odds);
    EXPECT_EQ(spin.diamonds, c.diamonds);
    EXPECT_EQ(spin.jackpotTier, 0);
  }
}

TEST(Machine, FollowsBentLinesAndCountsBonusSymbolsAnywhere) {
  // The 8s run down and up again, with the wild 10 in their place on the fourth reel. Symbols 11
  // and 12 lie in all three rows, so a count along lines would not find them together.
  const Spin spin = spinShowing(2, {{{"8", "1", "12", "11", "8"},  //
                                     {"12", "8", "11", "10", "11"},
                                     {"11", "11", "8", "12", "11"}}});
  // The V, and the lines that follow it for a while.
  EXPECT_THAT(spin.lines, ElementsAre(LineWin{4, 5}, LineWin{6, 4}, LineWin{8, 2}, LineWin{11, 2}));
  // Five 8s pay 1000, four pay 200 and the two pairs 3 each, 1206 in all.
  EXPECT_EQ(spin.lineOdds, 1000 + 200 + 3 + 3);
  EXPECT_EQ(spin.scatterOdds, 4);
  EXPECT_EQ(spin.jackpotTier, 3);
}

TEST(Machine, RefusesAStripWithAnUnknownSymbol) {
  // The strip is spoilt after the tables have loaded, so the refusal has to come from building or
  // spinning the machine.
  const std::vector<std::string> row(kReels, "77");
  EXPECT_THROW(spinShowing(2, {row, row, row}), std::runtime_error);
}

// A rough guard against a slip in the tables, which the baker keeps too; the benchmarks measure the return
// closely.
TEST(Machine, EveryThemeWinsOftenAndReturnsNearlyAllItsStakes) {
  constexpr std::int64_t kSpins = QuickPlay::kSpins;
  const SlotTables tables = SlotTables::load("res");
  for (const PaytableRow& paytable : tables.paytables) {
    SCOPED_TRACE(paytable.id);
    const Tally tally = QuickPlay::of(Machine(paytable, tables), tables);
    EXPECT_TRUE(QuickPlay::holds(tally)) << tally.returnPercent() << " %";
    EXPECT_GT(tally.wins, kSpins / 4);
    // These comparisons work both ways: a theme with the feature must pass the bound, and one
    // without it must stay at or below.
    EXPECT_EQ(tally.scatters > kSpins / 100, !paytable.scatter.empty());
    EXPECT_EQ(tally.cardGames > kSpins / 150, !paytable.cardLevels.empty());
    EXPECT_EQ(tally.freeSpinAwards > kSpins / 150, !paytable.freeSpins.empty());
    EXPECT_EQ(tally.scatterJackpots > kSpins / 300, paytable.hunt > 0);
  }
}

}  // namespace
}  // namespace server::slots
