// The servers' record of a player, which comes inside most replies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/Record.h"

namespace protocol {

inline constexpr int kChipsItem = 100001;
inline constexpr int kDiamondItem = 100002;
/// Only names an amount in a list of rewards; no player holds it.
inline constexpr int kVipExpItem = 100009;
inline constexpr int kAvatarCount = 16;

struct ItemAmount {
  int id = 0;
  Amount num = 0;

  friend bool operator==(const ItemAmount&, const ItemAmount&) = default;

  void fields(auto& field) {
    field("id", id);
    field("num", num);
  }
};

struct GameStatistics {
  static constexpr int kTotalsRow = 0;

  int gameId = kTotalsRow;
  Amount allRound = 0;
  Amount allWin = 0;
  Amount allWinMoney = 0;
  Amount maxNumRound = 0;

  void fields(auto& field) {
    field("gameId", gameId);
    field("allRound", allRound);
    field("allWin", allWin);
    field("allWinMoney", allWinMoney);
    field("maxNumRound", maxNumRound);
  }
};

/// The optional members are those that a client keeps from earlier records when they are absent.
struct UserInfo {
  std::string id;
  std::string name;
  int pic = 1;
  int lv = 0;
  std::optional<Amount> exp;
  std::optional<Amount> expMax;
  Amount chips = 0;
  Amount diamond = 0;
  Amount wins = 0;
  std::optional<std::string> flags;  ///< A country code, unchecked.
  std::optional<std::string> friendID;
  int vipLv = 1;
  std::optional<Amount> vipExp;
  std::optional<Amount> vipExpMax;
  int minRewardTimes = 0;
  std::optional<std::vector<int>> lock;  ///< The games that the last level-up unlocked.
  std::optional<std::vector<ItemAmount>> lvUpRewards;
  std::optional<int> vipLvUp;
  std::optional<int> taskState;
  std::optional<std::vector<ItemAmount>> bag;
  std::optional<std::vector<GameStatistics>> statisticsInfo;
  std::optional<std::vector<GameStatistics>> statistics;

  void fields(auto& field) {
    field("id", id);
    field("name", name);
    field("pic", pic);
    field("lv", lv);
    field("exp", exp);
    field("expMax", expMax);
    field("chips", chips);
    field("diamond", diamond);
    field("wins", wins);
    field("flags", flags);
    field("friendID", friendID);
    field("vipLv", vipLv);
    field("vipExp", vipExp);
    field("vipExpMax", vipExpMax);
    field("minRewardTimes", minRewardTimes);
    field("lock", lock);
    field("lvUpRewards", lvUpRewards);
    field("vipLvUp", vipLvUp);
    field("taskState", taskState);
    field("bag", bag);
    field("statisticsInfo", statisticsInfo);
    field("statistics", statistics);
  }
};

}  // namespace protocol
