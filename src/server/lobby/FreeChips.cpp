/*
 * Pays a bonus that grows with the player's place in a cycle, and sets the time from which the
 * next may be collected. That time has its own record store, while the place in the cycle lives on
 * the player; `collect` moves both on, and only when it pays.
 */
#include "server/lobby/FreeChips.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

constexpr int kCycleLength = 5;

}  // namespace

FreeChips::FreeChips(Hall& hall)
    : hall_(hall),
      terms_(hall.loadRecord<Terms>("freeChips")),
      vipLevels_(hall.loadTable<VipPerks>("vip")),
      readyAt_(hall.database, "freeChipsReadyAt") {}

Milliseconds FreeChips::timeLeft(const Player& player) const {
  return std::max(readyAt_.load(player.id) - hall_.now(), Milliseconds{0});
}

protocol::MinRewardInfo FreeChips::next(const Player& player) const {
  const double factor = perksOf(vipLevels_, player).freeChipsFactor;
  const auto bonus = static_cast<double>(terms_.chips + terms_.chipsPerLevel * (player.level - 1));
  return {std::llround(bonus * (player.freeChipsCollected + 1) * factor), bonus, factor};
}

// Asking early is no failure: the reply without a player only sets the client's countdown right.
protocol::GetMinReward::Reply FreeChips::collect(Player& player) {
  if (const Milliseconds left = timeLeft(player); left > 0) return {{}, left};
  // Paid before the count moves on, as `next` reads it. With 100 chips, 10 per level, level 3 and
  // a factor of 1, the bonus is 120, and a count of 2 pays 360.
  player.creditChips(next(player).minRewardNum);
  player.freeChipsCollected = (player.freeChipsCollected + 1) % kCycleLength;
  readyAt_.save(player.id, hall_.now() + Milliseconds{terms_.waitSeconds} * 1000);
  hall_.events.freeChipsCollected.raise(player);
  return {{}, timeLeft(player), hall_.progression.report(player)};
}

}  // namespace server
