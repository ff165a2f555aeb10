// The mathematics of one slot machine: where its reels stop and what that wins, whatever the stake.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Slots.h"
#include "server/slots/SlotTables.h"

namespace server {
class Random;
}

namespace server::slots {

using protocol::slots::kReels;
using protocol::slots::kRows;

/// For each reel, the place on its strip of the symbol in the top row.
using Stops = std::array<int, kReels>;

struct Spin {
  Stops stops{};
  std::vector<protocol::slots::LineWin> lines;
  int lineOdds = 0;  ///< In bets per line.
  Amount diamonds = 0;
  int scatters = 0;
  int scatterOdds = 0;  ///< In total bets.
  int jackpotTier = 0;
  int freeSpins = 0;
  int cardLevel = 0;

  int bonuses() const { return (scatterOdds > 0) + (jackpotTier > 0) + (freeSpins > 0) + (cardLevel > 0); }
};

class Machine {
public:
  /// Throws std::runtime_error when the tables do not describe a machine that works.
  Machine(const PaytableRow& paytable, const SlotTables& tables);

  int id() const { return paytable_.id; }
  const PaytableRow& paytable() const { return paytable_; }
  const MachineRow& settings() const { return settings_; }
  Amount stake(int betRate) const { return settings_.chips * paytable_.lines * betRate; }

  /// A screen shows one bonus a round, so the reels never stop where they would win two.
  Spin spin(Random& random) const;
  Spin evaluate(const Stops& stops) const;
  protocol::slots::SymbolGrid grid(const Stops& stops) const;

private:
  using Symbol = int;  ///< A place in the paytable's list.
  using RuleSet = std::uint32_t;
  using Window = std::array<std::array<Symbol, kRows>, kReels>;

  /// What a run of 1 to 5 matching cells wins.
  struct Rule {
    std::array<int, kReels> odds{};
    std::array<Amount, kReels> diamonds{};
  };

  struct Payline {
    int id = 0;
    std::array<int, kReels> rows{};
  };

  void readStrips();
  void readPaylines(const std::vector<PaylineRow>& rows);
  void readOwnPays();
  void readRewards(const std::vector<RewardRow>& rows);
  Rule& addRule(const std::vector<std::string>& symbols);
  Symbol symbolWithId(const std::string& id) const;
  Symbol symbolWithRole(std::string_view role) const;
  void require(bool holds, std::string_view fault) const;

  Window window(const Stops& stops) const;
  void payLine(const Payline& line, const Window& cells, Spin& spin) const;
  void payBonuses(const Window& cells, Spin& spin) const;

  PaytableRow paytable_;
  MachineRow settings_;
  Symbol wild_, scatter_, jackpot_, freeSpin_, bonus_;
  std::array<std::vector<Symbol>, kReels> strips_;
  std::vector<Payline> paylines_;
  std::vector<Rule> rules_;
  std::vector<RuleSet> rulesOf_;  ///< By symbol: one bit for each rule that it counts for.
};

}  // namespace server::slots
