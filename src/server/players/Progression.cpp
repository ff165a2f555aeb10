/*
 * Turns stakes into experience and experience into levels, and builds the user record that clients
 * receive. Experience added to a player is spent level by level; each ordinary level reached pays
 * its rewards and leaves news on the player. That news stays there until report moves it into one
 * reply, while describe leaves it alone.
 */
#include "server/players/Progression.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

namespace server {
namespace {

/// The level-up box shows only the first reward, so several levels at once must show as one sum.
void mergeInto(std::vector<ItemAmount>& items, ItemAmount item) {
  // Rewards of 500 and 700 of one item end as a single entry of 1200, in the place of the first.
  const auto found = std::ranges::find(items, item.id, &ItemAmount::id);
  if (found == items.end()) return items.push_back(item);
  found->num += item.num;
}

}  // namespace

Progression::Progression(const std::filesystem::path& tableFolder, const GameCatalog& games)
    : games_(games),
      levels_(protocol::Table<Level>::load(tableFolder / "levels.json")),
      vipLevels_(protocol::Table<Level>::load(tableFolder / "vip.json")),
      stakeSteps_(protocol::Table<StakeStep>::load(tableFolder / "experience.json")) {}

// The last row whose stake is reached decides, so the rows must stand in rising order of stake.
// With rows 100 for 1 and 1000 for 5, a stake of 500 earns 1 and a stake of 50 earns nothing.
Amount Progression::experienceFor(Amount stake) const {
  Amount experience = 0;
  for (const StakeStep& step : stakeSteps_) {
    if (stake >= step.stake) experience = step.exp;
  }
  return experience;
}

void Progression::addExperience(Player& player, Amount experience) const {
  player.exp += experience;
  // Levels are climbed one at a time, so none is skipped and each pays out. If levels 1 and 2 need
  // 100 and 200, a player at level 1 with 340 points ends at level 3 with 40.
  while (const Level* next = levels_.find(player.level + 1)) {
    const Amount needed = expMaxOf(levels_, player.level);
    if (player.exp < needed) return;
    player.exp -= needed;
    reachLevel(player, *next);
  }
  // Reached only when there is no further level: the surplus is dropped and the bar stays full at
  // most.
  player.exp = std::min(player.exp, expMaxOf(levels_, player.level));
}

void Progression::addVipExperience(Player& player, Amount experience) const {
  player.vipExp += experience;
  while (vipLevels_.find(player.vipLevel + 1)) {
    const Amount needed = expMaxOf(vipLevels_, player.vipLevel);
    if (player.vipExp < needed) return;
    player.vipExp -= needed;
    ++player.vipLevel;
    player.news.vipLevelUp = true;
  }
  player.vipExp = std::min(player.vipExp, expMaxOf(vipLevels_, player.vipLevel));
}

protocol::UserInfo Progression::describe(const Player& player) const {
  return {
      .id = player.account(),
      .name = player.name,
      .pic = player.avatar,
      .lv = player.level,
      .exp = player.exp,
      .expMax = expMaxOf(levels_, player.level),
      .chips = player.chips,
      .diamond = player.diamonds,
      .wins = player.wins,
      .flags = player.country,
      .friendID = fmt::format("{:06X}", player.id),
      .vipLv = player.vipLevel,
      .vipExp = player.vipExp,
      .vipExpMax = expMaxOf(vipLevels_, player.vipLevel),
      .minRewardTimes = player.freeChipsCollected,
      .bag = player.bag,
      .statisticsInfo = player.statistics,
  };
}

protocol::UserInfo Progression::report(Player& player) const {
  protocol::UserInfo user = describe(player);
  // Taking the news out leaves the player with none, so the next report does not repeat it.
  News news = std::exchange(player.news, {});
  // An empty list would erase a celebration that the client has yet to show. Only a new level-up may do so,
  // or its box would announce the game of the one before.
  if (!news.levelRewards.empty() || !news.unlockedGames.empty()) {
    user.lvUpRewards = std::move(news.levelRewards);
    user.lock = std::move(news.unlockedGames);
  }
  if (news.vipLevelUp) user.vipLvUp = 1;
  if (news.taskDone) user.taskState = 1;
  return user;
}

// A level without a row counts as needing 1 point, never zero.
Amount Progression::expMaxOf(const protocol::Table<Level>& levels, int level) {
  const Level* row = levels.find(level);
  return row ? row->expMax : 1;
}

void Progression::reachLevel(Player& player, const Level& level) const {
  player.level = level.id;
  player.credit(level.rewards);
  for (const ItemAmount& reward : level.rewards) mergeInto(player.news.levelRewards, reward);
  // Only an exact match unlocks a game, which suffices because addExperience passes through every
  // level in turn.
  for (const Game& game : games_) {
    if (game.level == level.id) player.news.unlockedGames.push_back(game.id);
  }
}

}  // namespace server
