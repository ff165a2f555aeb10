// The two player records of a run: the signed-in player, and the seated player whose profile was last opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/Player.h"

namespace app {

using protocol::Amount;

/// A server's country code names a file, so anything but letters becomes kUnknownCountry.
std::string countryCode(std::string_view fromServer);
inline constexpr std::string_view kUnknownCountry = "UN";

/// What both records hold.
struct PlayerRecord {
  std::string id;
  std::string name;
  int pic = 1;
  int lv = 0;
  Amount exp = 1;
  Amount expMax = 1;
  Amount chips = 0;
  Amount diamond = 0;
  Amount wins = 0;
  std::string flags = "CN";
  std::string friendID;
  int vipLv = 1;
  Amount vipExp = 1;
  Amount vipExpMax = 1;
  std::vector<protocol::ItemAmount> lvUpRewards;  ///< Not empty: the level-up box is due.
  std::vector<protocol::ItemAmount> bag;
  std::vector<protocol::GameStatistics> statistics;

protected:
  void copyShared(const protocol::UserInfo& info);
};

struct User : PlayerRecord {
  int minRewardTimes = 0;  ///< Free-chip collections made in the present cycle of five.
  std::vector<int> lock;   ///< The games that the last level-up unlocked.
  /// Celebrations that are due while they are not 0. The screen that shows one clears it.
  int vipLvUp = 0;
  int taskState = 0;

  void copy(const protocol::UserInfo& info);
  /// A reply without a record changes nothing.
  void copy(const std::optional<protocol::UserInfo>& info) {
    if (info) copy(*info);
  }
};

struct OtherUser : PlayerRecord {
  int state = 0;

  void copy(const protocol::UserInfo& info);
};

}  // namespace app
