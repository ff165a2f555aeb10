// A game as the lobby server describes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/Player.h"
#include "protocol/Record.h"

namespace protocol {

enum class PlayKind : int { None = 0, Slots = 1, Roulette = 2 };
enum class GameType : int { FreePlay = 0, Tournament = 1 };
enum class GameState : int { Ordinary = 0, Recommended = 1 };

struct LobbyJackpot {
  Amount chips = 0;

  void fields(auto& field) { field("chips", chips); }
};

/// A tournament's terms and clock.
struct MatchTerms {
  Milliseconds time = 0;           ///< The length of a match.
  std::optional<double> overTime;  ///< Milliseconds until it closes; clients count it down frame by frame.
  int maxRound = 0;
  std::optional<ItemAmount> cost;
  std::vector<int> rewards;  ///< Item ids.

  void fields(auto& field) {
    field("time", time);
    field("overTime", overTime);
    field("maxRound", maxRound);
    field("cost", cost);
    field("rewards", rewards);
  }
};

struct GameTerms {
  Amount bet = 0;
  Amount maxBet = 0;
  std::optional<LobbyJackpot> jackpot;
  std::optional<MatchTerms> match;

  void fields(auto& field) {
    field("bet", bet);
    field("maxBet", maxBet);
    field("jackpot", jackpot);
    field("match", match);
  }
};

struct LobbyGame {
  static constexpr int kLocked = 0;
  static constexpr int kOpen = 1;

  int id = 0;
  GameType type = GameType::FreePlay;
  GameState state = GameState::Ordinary;
  PlayKind playID = PlayKind::None;
  std::string url;
  int vipLv = 1;
  int lock = kOpen;
  int lockLv = 0;
  int line = 0;
  Amount goods = 0;  ///< The amount on the tile's strip.
  std::string icon;
  GameTerms others;

  bool isLocked() const { return lock == kLocked; }

  void fields(auto& field) {
    field("id", id);
    field("type", type);
    field("state", state);
    field("playID", playID);
    field("url", url);
    field("vipLv", vipLv);
    field("lock", lock);
    field("lockLv", lockLv);
    field("line", line);
    field("goods", goods);
    field("icon", icon);
    field("others", others);
  }
};

}  // namespace protocol
