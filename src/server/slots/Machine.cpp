/*
 * Turns the table rows into a form that is quick to play, then draws and values spins. The
 * constructor replaces symbol names by their places in the paytable and gives each way to win a
 * bit, so that a symbol's mask tells which rules it counts for. A spin picks a stop for each reel,
 * cuts the window out of the strips, and lets payLine and payBonuses fill in the odds. Nothing
 * changes after construction, and no result depends on a stake: Payout.cpp turns odds into chips.
 */
#include "server/slots/Machine.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "server/frame/Random.h"

namespace server::slots {
namespace {

// Marks a role that the paytable does not fill. It never occurs on a strip, so counting it in a
// window gives 0 and the bonus of that role is not paid.
constexpr int kNoSymbol = -1;
// A payline cell holds its row in the tens: 12 lies in row 1. The last digit is not read.
constexpr int kCellsPerRow = 10;

/// Reads a list of what 1, 2, 3 and more symbols give.
int forCount(const std::vector<int>& values, int count) {
  if (values.empty() || count == 0) return 0;
  // Counts beyond the list get its last value: with {0, 0, 5}, three symbols give 5, and so do
  // four.
  return values[std::min<std::size_t>(count, values.size()) - 1];
}

}  // namespace

// The paytable is declared first and thus initialised first, which the role lookups need. The wild
// must be known before any rule is added, because addRule gives it every rule's bit.
Machine::Machine(const PaytableRow& paytable, const SlotTables& tables)
    : paytable_(paytable),
      wild_(symbolWithRole("wild")),
      scatter_(symbolWithRole("scatter")),
      jackpot_(symbolWithRole("jackpot")),
      freeSpin_(symbolWithRole("freeSpin")),
      bonus_(symbolWithRole("bonus")),
      rulesOf_(paytable.symbols.size()) {
  const auto settings = std::ranges::find(tables.machines, id(), &MachineRow::id);
  require(settings != tables.machines.end(), "has no reels");
  settings_ = *settings;
  // stake reads the settings, so this check has to follow their assignment.
  require(stake(1) > 0, "has no stake");
  // The ids must agree in order as well as in value. Pools::take relies on a pool being there for
  // each tier.
  require(std::ranges::equal(paytable_.jackpots, settings_.pools, {}, &PaytableRow::Jackpot::id,
                             &MachineRow::Pool::id),
          "needs one pool for each jackpot");
  for (const int level : paytable_.cardLevels) {
    require(std::cmp_less_equal(level, tables.cardLevels.size()), "starts a card game that has no board");
  }
  readStrips();
  readPaylines(tables.paylines);
  // Rewards are read before the machine's own pays, and payLine lets the earlier rule win a tie.
  // At equal odds on the same cells, the rule that may carry diamonds is therefore the one that
  // pays.
  if (paytable_.paysByRewardConfig) readRewards(tables.rewards);
  readOwnPays();
}

void Machine::readStrips() {
  require(settings_.strips.size() == kReels, "needs five strips");
  for (int reel = 0; reel < kReels; ++reel) {
    std::istringstream ids(settings_.strips[reel]);
    for (std::string symbol; ids >> symbol;) strips_[reel].push_back(symbolWithId(symbol));
    // With at least a window's worth of symbols, wrapping round never shows one place of the strip
    // twice.
    require(strips_[reel].size() >= kRows, "has a strip that is shorter than the window");
  }
}

void Machine::readPaylines(const std::vector<PaylineRow>& rows) {
  require(std::cmp_less_equal(paytable_.lines, rows.size()), "plays more lines than there are");
  for (const PaylineRow& row : std::span(rows).first(paytable_.lines)) {
    require(row.cells.size() == kReels, "has a payline that does not cross every reel");
    Payline& line = paylines_.emplace_back(Payline{.id = row.id});
    for (int reel = 0; reel < kReels; ++reel) {
      line.rows[reel] = row.cells[reel] / kCellsPerRow;
      require(line.rows[reel] >= 0 && line.rows[reel] < kRows, "has a payline outside the window");
    }
  }
}

void Machine::readOwnPays() {
  const auto add = [this](const std::vector<std::string>& symbols, const std::vector<int>& pays) {
    // The copy below fills a fixed array of this size, so a longer list would run past its end.
    require(pays.size() == kReels, "needs pays for 1 to 5 symbols");
    std::ranges::copy(pays, addRule(symbols).odds.begin());
  };
  for (const auto& symbol : paytable_.symbols) {
    if (!symbol.pays.empty()) add({symbol.id}, symbol.pays);
  }
  for (const auto& mix : paytable_.mixes) add(mix.symbols, mix.pays);
}

void Machine::readRewards(const std::vector<RewardRow>& rows) {
  for (const RewardRow& row : rows) {
    Rule& rule = addRule(row.symbols);
    // num counts cells from 1, so a run of 3 is stored at index 2, where payLine looks when it has
    // reached the third reel.
    for (const auto& pay : row.odds) rule.odds.at(pay.num - 1) = pay.odds;
    for (const auto& extra : row.extras) {
      for (const auto& item : extra.rewards) {
        require(item.id == "diamond", "gives an unknown reward");
        // Several entries for the same run add up.
        rule.diamonds.at(extra.num - 1) += item.num;
      }
    }
  }
}

// A rule's bit number is its index in rules_, so rules must be neither reordered nor removed. The
// returned reference holds only until the next call, which may move the list.
Machine::Rule& Machine::addRule(const std::vector<std::string>& symbols) {
  // One bit is needed for each rule, so a 32-bit set holds at most 32.
  require(rules_.size() < std::numeric_limits<RuleSet>::digits, "has too many ways to win");
  const RuleSet bit = RuleSet{1} << rules_.size();
  for (const std::string& symbol : symbols) rulesOf_[symbolWithId(symbol)] |= bit;
  if (wild_ != kNoSymbol) rulesOf_[wild_] |= bit;
  return rules_.emplace_back();
}

Machine::Symbol Machine::symbolWithId(const std::string& id) const {
  const auto found = std::ranges::find(paytable_.symbols, id, &PaytableRow::Symbol::id);
  require(found != paytable_.symbols.end(), "has no symbol " + id);
  return static_cast<Symbol>(found - paytable_.symbols.begin());
}

Machine::Symbol Machine::symbolWithRole(std::string_view role) const {
  const auto found = std::ranges::find(paytable_.symbols, role, &PaytableRow::Symbol::role);
  return found == paytable_.symbols.end() ? kNoSymbol : symbolWithId(found->id);
}

void Machine::require(bool holds, std::string_view fault) const {
  if (!holds) throw std::runtime_error(fmt::format("slot machine {} {}", id(), fault));
}

// Draws all reels afresh until at most one bonus is won. Scatters too few to pay do not count as a
// bonus.
Spin Machine::spin(Random& random) const {
  for (;;) {
    Stops stops{};
    for (int reel = 0; reel < kReels; ++reel)
      stops[reel] = random.below(static_cast<int>(strips_[reel].size()));
    if (Spin spin = evaluate(stops); spin.bonuses() <= 1) return spin;
  }
}

// Uses no randomness and accepts any stops, even those that spin would reject.
Spin Machine::evaluate(const Stops& stops) const {
  const Window cells = window(stops);
  Spin spin{.stops = stops};
  for (const Payline& line : paylines_) payLine(line, cells, spin);
  payBonuses(cells, spin);
  return spin;
}

protocol::slots::SymbolGrid Machine::grid(const Stops& stops) const {
  protocol::slots::SymbolGrid grid{.sendAsNumbers = paytable_.paysByRewardConfig};
  grid.rows.resize(kRows);
  for (const auto& column : window(stops)) {
    // The window is held by reel and the grid by row, so each reel adds one symbol to every row.
    for (int row = 0; row < kRows; ++row) grid.rows[row].push_back(paytable_.symbols[column[row]].id);
  }
  return grid;
}

Machine::Window Machine::window(const Stops& stops) const {
  Window cells{};
  for (int reel = 0; reel < kReels; ++reel) {
    const auto& strip = strips_[reel];
    // The strip is a ring: on one of 30 symbols, stop 29 shows place 29 in the top row and place 0
    // below it.
    for (int row = 0; row < kRows; ++row) cells[reel][row] = strip[(stops[reel] + row) % strip.size()];
  }
  return cells;
}

// Walks the line from the first reel, keeping the rules that every cell so far counts for.
void Machine::payLine(const Payline& line, const Window& cells, Spin& spin) const {
  int bestOdds = 0;
  int length = 0;
  Amount diamonds = 0;
  // Starts with every rule, and each cell strikes out those it does not count for. Say A has mask
  // 01, B 10 and the wild 11: for A, wild, A, B the set goes 01, 01, 01, 00, so the run of A ends
  // after three cells.
  RuleSet matching = ~RuleSet{0};
  for (int reel = 0; reel < kReels && matching != 0; ++reel) {
    matching &= rulesOf_[cells[reel][line.rows[reel]]];
    // Visits the set bits from the lowest up; rest & (rest - 1) clears the one just handled.
    for (RuleSet rest = matching; rest != 0; rest &= rest - 1) {
      const Rule& rule = rules_[std::countr_zero(rest)];
      // Only higher odds replace the best so far, so a line pays once and a longer run at equal
      // odds changes nothing. Diamonds come with the winning rule, and a rule with odds of 0 gives
      // none.
      if (rule.odds[reel] <= bestOdds) continue;
      bestOdds = rule.odds[reel];
      length = reel + 1;
      diamonds = rule.diamonds[reel];
    }
  }
  if (bestOdds == 0) return;
  spin.lines.push_back({.id = line.id, .num = length});
  spin.lineOdds += bestOdds;
  spin.diamonds += diamonds;
}

void Machine::payBonuses(const Window& cells, Spin& spin) const {
  // Bonus symbols count anywhere in the window, off the paylines too, and a wild does not stand in
  // for them.
  const auto count = [&cells](Symbol symbol) {
    int found = 0;
    for (const auto& column : cells) found += static_cast<int>(std::ranges::count(column, symbol));
    return found;
  };
  spin.scatters = count(scatter_);
  spin.scatterOdds = forCount(paytable_.scatter, spin.scatters);
  spin.freeSpins = forCount(paytable_.freeSpins, count(freeSpin_));
  spin.cardLevel = forCount(paytable_.cardLevels, count(bonus_));

  const int jackpotSymbols = count(jackpot_);
  // The first tier in the list whose count is reached wins. With counts 5, 4, 3, four symbols give
  // the second tier; in rising order, the smallest would always be taken.
  const auto reached = std::ranges::find_if(
      paytable_.jackpots, [jackpotSymbols](const auto& tier) { return jackpotSymbols >= tier.count; });
  if (reached != paytable_.jackpots.end()) spin.jackpotTier = reached->id;
}

}  // namespace server::slots
