/*
 * Keeps a player's balances and record of play. Credits and debits both reach a balance through
 * `balanceOf`, which finds the chips, the diamonds or a bag entry by item id, and `add` holds the
 * sums within bounds. A round counts in two statistics rows, the totals and the game's own, which
 * is made when first needed.
 */
#include "server/players/Player.h"

#include <algorithm>

#include "base/Utf8.h"

namespace server {
namespace {

using protocol::GameStatistics;

void add(Amount& total, Amount amount) {
  // With a largest number of 100 and a total of 95, adding 10 gives 100; a negative amount adds 0.
  // `std::max` keeps the upper bound from falling below the lower, which `std::clamp` does not
  // allow.
  total += std::clamp(amount, Amount{0}, std::max(protocol::kLargestNumber - total, Amount{0}));
}

// An item not yet in the bag gets an entry of 0. Use the reference before the bag gains or loses
// entries.
Amount& balanceOf(Player& player, int item) {
  if (item == protocol::kChipsItem) return player.chips;
  if (item == protocol::kDiamondItem) return player.diamonds;
  const auto found = std::ranges::find(player.bag, item, &ItemAmount::id);
  return found != player.bag.end() ? found->num : player.bag.emplace_back(ItemAmount{item, 0}).num;
}

GameStatistics& rowOf(Player& player, int gameId) {
  auto& rows = player.statistics;
  const auto found = std::ranges::find(rows, gameId, &GameStatistics::gameId);
  return found != rows.end() ? *found : rows.emplace_back(GameStatistics{.gameId = gameId});
}

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

Amount Player::amountOf(int item) const {
  if (item == protocol::kChipsItem) return chips;
  if (item == protocol::kDiamondItem) return diamonds;
  const auto found = std::ranges::find(bag, item, &ItemAmount::id);
  return found == bag.end() ? 0 : found->num;
}

void Player::credit(ItemAmount item) {
  if (item.num > 0) add(balanceOf(*this, item.id), item.num);
}

void Player::credit(const std::vector<ItemAmount>& items) {
  for (const ItemAmount& item : items) credit(item);
}

bool Player::debit(ItemAmount item) {
  if (item.num < 0 || item.num > amountOf(item.id)) return false;
  balanceOf(*this, item.id) -= item.num;
  // No entry stays at 0, not even one that `balanceOf` has just made for a debit of 0.
  std::erase_if(bag, [](const ItemAmount& held) { return held.num == 0; });
  return true;
}

void Player::countRound(int gameId, Amount won) {
  for (const int rowId : {GameStatistics::kTotalsRow, gameId}) {
    GameStatistics& row = rowOf(*this, rowId);
    ++row.allRound;
    if (won > 0) ++row.allWin;
  }
  countWinnings(gameId, won);
}

void Player::countWinnings(int gameId, Amount won) {
  add(wins, won);
  for (const int rowId : {GameStatistics::kTotalsRow, gameId}) {
    GameStatistics& row = rowOf(*this, rowId);
    add(row.allWinMoney, won);
    row.maxNumRound = std::max(row.maxNumRound, won);
  }
}

bool Player::rename(std::string_view text) {
  std::string tidy;
  for (const char byte : text) {
    if (!isControl(byte) && (byte != ' ' || !tidy.empty())) tidy += byte;
  }
  // The cut comes before the trailing blanks go, since it can leave a new one at the end.
  tidy.resize(base::utf8::prefix(tidy, kLongestName).size());
  tidy.erase(tidy.find_last_not_of(' ') + 1);
  if (tidy.empty()) return false;
  name = std::move(tidy);
  return true;
}

}  // namespace server
