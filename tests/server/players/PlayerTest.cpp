/*
 * Exercises a player's balances, statistics and name on a bare `Player`, then levels through
 * `Progression` with the game data loaded from disk. No server is involved: experience goes in
 * through `Progression`, which changes the player and keeps news of level-ups until `report` hands
 * it over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/players/Player.h"
#include "server/players/Progression.h"

namespace server {
namespace {

using protocol::kChipsItem;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(Player, BalancesNeitherGoNegativeNorOverflow) {
  constexpr int kTicket = 100003;
  Player player;
  // The entry of -7 is passed over, so the chips stay at 5,000,000,000 and are not lowered.
  player.credit({{kChipsItem, 5'000'000'000}, {kTicket, 2}, {kChipsItem, -7}});
  EXPECT_FALSE(player.debitChips(5'000'000'001));
  EXPECT_FALSE(player.debitChips(-1));
  EXPECT_FALSE(player.debit({protocol::kDiamondItem, 1}));
  EXPECT_EQ(player.chips, 5'000'000'000);
  EXPECT_TRUE(player.debit({kTicket, 2}));
  EXPECT_TRUE(player.bag.empty());

  // The balance stops at the largest number allowed, where a plain sum would run past what
  // `Amount` can hold.
  player.creditChips(std::numeric_limits<Amount>::max());
  EXPECT_EQ(player.chips, protocol::kLargestNumber);
}

TEST(Player, TheTotalsRowSumsUpAllGames) {
  Player player;
  player.countRound(3, 0);
  player.countRound(3, 40);
  player.countRound(6, 10);
  player.countWinnings(6, 70);
  // Row 0 adds up the others, except for its last field, which is the largest single win: 40 + 80
  // = 120, but 70. Winnings counted apart from a round raise game 6 from 10 to 80 without adding a
  // round.
  EXPECT_THAT(player.statistics, ElementsAre(FieldsAre(0, 3, 2, 120, 70), FieldsAre(3, 2, 1, 40, 40),
                                             FieldsAre(6, 1, 1, 80, 70)));
  EXPECT_EQ(player.wins, 120);
}

TEST(Player, ANameIsTidiedAndCutByCharacter) {
  Player player;
  EXPECT_TRUE(player.rename("  Ann\n Lee "));
  EXPECT_FALSE(player.rename(" \t "));
  EXPECT_EQ(player.name, "Ann Lee");

  std::string longest;
  for (std::size_t i = 0; i < Player::kLongestName; ++i) longest += "é";
  EXPECT_TRUE(player.rename(longest + "é"));
  EXPECT_EQ(player.name, longest);
  // An emoji of several code points is one character, kept whole or not at all.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  // Drops one "é", two bytes in UTF-8, which leaves room for a single character: the first family
  // fits and the second is cut.
  const std::string fifteen = longest.substr(0, longest.size() - 2);
  EXPECT_TRUE(player.rename(fifteen + family + family));
  EXPECT_EQ(player.name, fifteen + family);
}

class Levels : public testing::Test {
protected:
  // Adds just what is missing to the next level. It asks `describe`, which leaves the pending news
  // for `report`.
  void gainLevel() { progression.addExperience(player, *progression.describe(player).expMax - player.exp); }

  // Must stay above `progression`, which is built from it. The relative path needs the tests to
  // run from the directory that holds `res`.
  const GameCatalog games = GameCatalog::load("res/server/games.json");
  const Progression progression{"res/server", games};
  Player player;
};

TEST_F(Levels, LevelUpsArePaidAtOnceAndToldOnce) {
  gainLevel();
  gainLevel();
  EXPECT_FALSE(progression.describe(player).lvUpRewards);

  const protocol::UserInfo told = progression.report(player);
  EXPECT_EQ(told.lv, 3);
  // The player began with no chips, so the balance is the sum of both rewards, told as one item.
  EXPECT_THAT(told.lvUpRewards.value(), ElementsAre(ItemAmount{kChipsItem, player.chips}));
  EXPECT_THAT(told.lock.value(), ElementsAre(5, 10));

  const protocol::UserInfo later = progression.report(player);
  EXPECT_FALSE(later.lvUpRewards || later.lock || later.vipLvUp || later.taskState);
}

TEST_F(Levels, ALevelUpThatUnlocksNothingSaysSo) {
  player.level = levelOpeningEveryGame(games);
  gainLevel();
  // The list is present but empty, unlike a report without a level-up, where it is absent.
  EXPECT_THAT(progression.report(player).lock, testing::Optional(testing::IsEmpty()));
}

TEST_F(Levels, TheLastLevelsStayFull) {
  progression.addExperience(player, 1'000'000'000);
  progression.addVipExperience(player, 1'000'000'000);
  const protocol::UserInfo top = progression.report(player);
  EXPECT_EQ(top.exp, top.expMax);
  EXPECT_EQ(top.vipExp, top.vipExpMax);
  EXPECT_EQ(top.vipLv, 5);
  EXPECT_EQ(top.vipLvUp, 1);

  progression.addVipExperience(player, 1);
  EXPECT_FALSE(progression.report(player).vipLvUp);
}

TEST_F(Levels, AnHourAtTheLeastStakeOpensEveryGame) {
  constexpr int kSpinsAMinute = 10;
  const auto play = [this](int minutes) {
    progression.addExperience(player, progression.experienceFor(1) * kSpinsAMinute * minutes);
  };
  play(2);
  EXPECT_EQ(player.level, 2);
  play(58);
  // By now 2 + 58 minutes at 10 spins each make 600 spins at a stake of 1.
  for (const Game& game : games) EXPECT_LE(game.level, player.level) << game.id;
}

}  // namespace
}  // namespace server
