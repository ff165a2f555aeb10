// All that the server knows of one player's wealth, standing and record of play.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Player.h"

namespace server {

using protocol::Amount;
using protocol::ItemAmount;
using protocol::Milliseconds;

using PlayerId = std::int64_t;

/// The celebrations that the client has not been told of yet.
struct News {
  std::vector<ItemAmount> levelRewards;
  std::vector<int> unlockedGames;
  bool vipLevelUp = false;
  bool taskDone = false;

  void fields(auto& field) {
    field("levelRewards", levelRewards);
    field("unlockedGames", unlockedGames);
    field("vipLevelUp", vipLevelUp);
    field("taskDone", taskDone);
  }
};

struct Player {
  static constexpr std::size_t kLongestName = 16;  ///< In characters.

  PlayerId id = 0;
  std::string socialId;  ///< Empty while no social account is linked.
  Milliseconds createdAt = 0;
  std::string name;
  int avatar = 1;
  std::string country;
  Amount chips = 0;
  Amount diamonds = 0;
  std::vector<ItemAmount> bag;  ///< Every other item.
  int level = 1;
  Amount exp = 0;  ///< Towards the next level.
  int vipLevel = 1;
  Amount vipExp = 0;  ///< Towards the next VIP level.
  Amount wins = 0;
  int freeChipsCollected = 0;                            ///< In the current cycle.
  std::vector<protocol::GameStatistics> statistics{{}};  ///< The totals row comes first.
  News news;

  /// The id as it travels.
  std::string account() const { return std::to_string(id); }

  Amount amountOf(int item) const;
  /// A balance stops at the largest number that can travel.
  void credit(ItemAmount item);
  void credit(const std::vector<ItemAmount>& items);
  void creditChips(Amount amount) { credit(ItemAmount{protocol::kChipsItem, amount}); }
  /// False, with nothing taken, when the player has too little or the amount is negative.
  [[nodiscard]] bool debit(ItemAmount item);
  [[nodiscard]] bool debitChips(Amount amount) { return debit({protocol::kChipsItem, amount}); }

  /// Adds a round to the game's row and the totals. Winnings that follow their round, as those of a bonus
  /// game do, are counted with `countWinnings` alone.
  void countRound(int gameId, Amount won);
  void countWinnings(int gameId, Amount won);

  /// Takes the text without control characters and outer blanks, cut to the longest name. False, with the
  /// name unchanged, when that leaves nothing.
  bool rename(std::string_view text);

  void fields(auto& field) {
    field("id", id);
    field("socialId", socialId);
    field("createdAt", createdAt);
    field("name", name);
    field("avatar", avatar);
    field("country", country);
    field("chips", chips);
    field("diamonds", diamonds);
    field("bag", bag);
    field("level", level);
    field("exp", exp);
    field("vipLevel", vipLevel);
    field("vipExp", vipExp);
    field("wins", wins);
    field("freeChipsCollected", freeChipsCollected);
    field("statistics", statistics);
    field("news", news);
  }
};

}  // namespace server
