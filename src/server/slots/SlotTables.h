// The rows of the tables that define the slot machines. The tables' own comments explain each column.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "protocol/Player.h"

namespace server::slots {

using protocol::Amount;
using protocol::Milliseconds;

/// Feeds are given in thousandths of a bet.
inline constexpr int kFeedScale = 1000;

// Turns the whole seconds of the rules into Milliseconds: a tournament length of 180 becomes
// 180,000.
inline constexpr Milliseconds kSecond = 1000;

struct PaylineRow {
  int id = 0;
  std::vector<int> cells;

  void fields(auto& field) {
    field("id", id);
    // The key has to match the column in lineConfig.json, which is named differently from the
    // member.
    field("seat_ints", cells);
  }
};

// What a machine pays and which bonuses it has. An empty list or a zero is how a row says that a
// machine lacks a bonus, and Staging.cpp relies on that to tell which outcomes can be asked for.
struct PaytableRow {
  struct Symbol {
    std::string id;
    std::string role;
    std::vector<int> pays;

    void fields(auto& field) {
      field("id", id);
      field("role", role);
      field("pays", pays);
    }
  };

  struct Mix {
    std::vector<std::string> symbols;
    std::vector<int> pays;

    void fields(auto& field) {
      field("symbols", symbols);
      field("pays", pays);
    }
  };

  struct Jackpot {
    int id = 0;
    int count = 0;

    void fields(auto& field) {
      field("id", id);
      field("count", count);
    }
  };

  int id = 0;
  int lines = 0;
  bool paysByRewardConfig = false;
  std::vector<Symbol> symbols;
  std::vector<Mix> mixes;
  // Ordered from the top tier down to the lowest: Staging.cpp takes the first entry for the top
  // jackpot and the last for the lowest. A single entry serves as both. Empty when the machine has
  // no jackpot.
  std::vector<Jackpot> jackpots;
  std::vector<int> scatter;
  int roomShare = 0;
  // Scatter steps that make up a hunt, or zero for a machine without a scatter jackpot. With 5, a
  // player who has 4 steps behind them completes it with the next scatter.
  int hunt = 0;
  // Empty when the machine gives no free spins.
  std::vector<int> freeSpins;
  // Empty when the machine has no card game.
  std::vector<int> cardLevels;

  void fields(auto& field) {
    field("id", id);
    field("lines", lines);
    field("paysByRewardConfig", paysByRewardConfig);
    field("symbols", symbols);
    field("mixes", mixes);
    field("jackpots", jackpots);
    field("scatter", scatter);
    field("roomShare", roomShare);
    field("hunt", hunt);
    field("freeSpins", freeSpins);
    field("cardLevels", cardLevels);
  }
};

struct RewardRow {
  struct Odds {
    int num = 0;
    int odds = 0;

    void fields(auto& field) {
      field("num", num);
      field("odds", odds);
    }
  };

  struct Item {
    std::string id;
    Amount num = 0;

    void fields(auto& field) {
      field("id", id);
      field("num", num);
    }
  };

  struct Extra {
    int num = 0;
    std::vector<Item> rewards;

    void fields(auto& field) {
      field("num", num);
      field("rewards", rewards);
    }
  };

  std::vector<std::string> symbols;
  std::vector<Odds> odds;
  std::vector<Extra> extras;

  void fields(auto& field) {
    // These three keys follow the columns of rewardConfig.json and not the member names, so a
    // member can be renamed but a key only together with the table.
    field("element_ints", symbols);
    field("odds_json", odds);
    field("rewards_json", extras);
  }
};

struct MachineRow {
  struct Pool {
    int id = 0;
    int seed = 0;
    // In units of 1/kFeedScale of a bet: a feed of 15 on a bet of 2,000 comes to 30.
    int feed = 0;

    void fields(auto& field) {
      field("id", id);
      field("seed", seed);
      field("feed", feed);
    }
  };

  int id = 0;
  Amount chips = 0;
  // Zero for a machine that celebrates no big win.
  int bigWin = 0;
  std::vector<Pool> pools;
  int huntSeed = 0;
  int huntFeed = 0;
  std::vector<std::string> strips;

  void fields(auto& field) {
    field("id", id);
    field("chips", chips);
    field("bigWin", bigWin);
    field("pools", pools);
    field("huntSeed", huntSeed);
    field("huntFeed", huntFeed);
    field("strips", strips);
  }
};

struct CardLevelRow {
  std::vector<int> prizes;
  int higher = 0;
  int topPrize = 0;

  void fields(auto& field) {
    field("prizes", prizes);
    field("higher", higher);
    field("topPrize", topPrize);
  }
};

struct RoomRules {
  std::vector<int> betRates;
  int warnAfter = 0;
  int expelAfter = 0;
  int activeFor = 0;
  int spinEvery = 0;
  int stayFor = 0;
  int vacantFor = 0;
  int crowdSpinEvery = 0;

  void fields(auto& field) {
    field("betRates", betRates);
    field("warnAfter", warnAfter);
    field("expelAfter", expelAfter);
    field("activeFor", activeFor);
    field("spinEvery", spinEvery);
    field("stayFor", stayFor);
    field("vacantFor", vacantFor);
    field("crowdSpinEvery", crowdSpinEvery);
  }
};

struct TournamentRules {
  struct Place {
    std::string name;
    // Empty for a place that wins nothing; the mail then has a consoling text and no goods.
    std::vector<protocol::ItemAmount> prize;

    void fields(auto& field) {
      field("name", name);
      field("prize", prize);
    }
  };

  // The game id of the machine the match is played on. The tournament also registers itself as the
  // room for this id.
  int id = 0;
  protocol::ItemAmount cost;
  // In seconds, like the grace below.
  int length = 0;
  // How long after the end a last bet is still taken. With a length of 180 and a grace of 10, bets
  // are refused from second 190 on.
  int grace = 0;
  // Best place first, indexed by the number of rivals who did at least as well as the player. Four
  // rivals give the indices 0 to 4, so five rows are needed.
  std::vector<Place> places;

  void fields(auto& field) {
    field("id", id);
    field("cost", cost);
    field("length", length);
    field("grace", grace);
    field("places", places);
  }
};

struct SlotTables {
  /// The JSON of a baked table, by its path under the resources ("server/slots/machines.json").
  using TableText = std::function<std::string(const std::string& path)>;

  /// From the baked resources. Throws std::runtime_error when a table is missing.
  static SlotTables load(const std::filesystem::path& resFolder);
  /// From tables that are not written yet, as the baker has them. Throws std::runtime_error for one that is
  /// not JSON.
  static SlotTables read(const TableText& textOf);

  std::vector<PaylineRow> paylines;
  std::vector<PaytableRow> paytables;
  std::vector<RewardRow> rewards;
  std::vector<MachineRow> machines;
  std::vector<CardLevelRow> cardLevels;
  RoomRules room;
  // The Tournament keeps a reference to this member, so the tables must outlive it.
  TournamentRules tournament;
};

}  // namespace server::slots
