/*
 * Tests the card bonus first as a bare `CardGame` and then through the server. Cards are turned by
 * tag until three alike decide the board, which either pays or leads to a board one level higher.
 * The server part shows that the stake comes from the spin that won the bonus, that the prize is
 * paid once, and that an unfinished game survives a lost reply or a restart.
 */
#include "protocol/Daily.h"
#include "server/frame/Random.h"
#include "server/slots/CardGame.h"
#include "server/slots/SlotFixture.h"

namespace server::slots {
namespace {

// A tag is the row times ten plus the column. Level 1 has 4 columns and the tags 11 to 34, 12 in
// all. Level 2 has 6 columns, and from level 3 on it stays at 8.
std::vector<int> tagsOf(int level) {
  const int columns = std::min(2 + 2 * level, 8);
  std::vector<int> tags;
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= columns; ++column) tags.push_back(row * 10 + column);
  }
  return tags;
}

TEST(CardGame, ThreeAlikeDecideEveryBoardAndTheRestCanThenBeSeen) {
  const SlotTables tables = SlotTables::load("res");
  Random random(1);
  std::set<int> lastLevels;
  for (int games = 0; games < 100; ++games) {
    CardGame game(tables.cardLevels, 1, 100, random);
    while (!game.isOver()) {
      // Kept in a constant because the deciding pick may move the game to the next level, while
      // the questions below are still about this board.
      const int level = game.level();
      const std::vector<int> tags = tagsOf(level);
      EXPECT_FALSE(game.answer(level, tags)) << "a board is shown before it is decided";
      EXPECT_FALSE(game.answer(level + 1, std::array{11}));

      CardGame::Reply verdict;
      // Turns one card at a time. The loop relies on a new `Reply` standing at `kGoOn`, and
      // running out of tags means that the board was never decided.
      for (auto tag = tags.begin(); verdict.reward == GetFlopInfo::kGoOn; ++tag) {
        ASSERT_NE(tag, tags.end());
        verdict = game.answer(level, std::array{*tag}).value();
      }
      // `prizeid` holds the tags of the three matching cards. Asking for them shows the cards but
      // decides nothing again, hence `kGoOn`.
      const auto matching = game.answer(level, verdict.prizeid).value();
      EXPECT_EQ(matching.reward, GetFlopInfo::kGoOn);
      ASSERT_EQ(matching.info.size(), 3U);
      for (const FlopCard& card : matching.info) {
        EXPECT_EQ(card.type == CardType::HigherLevel ? GetFlopInfo::kNextLevel : card.chips, verdict.reward);
      }
      // The same question was refused before the decision.
      EXPECT_EQ(game.answer(level, tags).value().info.size(), tags.size());
      EXPECT_EQ(verdict.lv, game.isOver() ? level : level + 1);
      EXPECT_TRUE(!game.isOver() || (verdict.min <= verdict.reward && verdict.reward <= verdict.max));
      // A screen that missed the verdict picks on.
      EXPECT_EQ(game.answer(level, std::array{tags.back()}).value().reward, verdict.reward);
    }
    lastLevels.insert(game.level());
  }
  // Over 100 games each of the four levels must be the last one at least once.
  EXPECT_THAT(lastLevels, testing::ElementsAre(1, 2, 3, 4));
}

class CardBonusTest : public SlotFixture {
protected:
  // With a stake that was never paid.
  GetFlopInfo::Reply turn(int level, std::vector<int> tags) {
    return call<GetFlopInfo>({{}, 999'999'999, std::move(tags), gameId, level});
  }

  // Turns cards in tag order and calls itself for each higher board. `kNextLevel` is checked
  // first, since it is a step onwards and not a prize.
  GetFlopInfo::Reply playToTheEnd(int level) {
    for (const int tag : tagsOf(level)) {
      auto reply = turn(level, {tag});
      if (reply.reward == GetFlopInfo::kNextLevel) return playToTheEnd(reply.lv);
      if (reply.reward > 0) return reply;
    }
    throw std::runtime_error("the board was never decided");
  }
};

TEST_F(CardBonusTest, PaysOnceByTheServersOwnRecordOfTheStake) {
  sitDown(3);
  EXPECT_FALSE(turn(1, {}).ok());
  const auto spin = betFor(Outcome::CardGame, 2);
  EXPECT_EQ(spin.result.count(kCardBonusSymbol), 3);
  // The least prize follows from the spin's rate of 2, not from the stake that `turn` claims.
  EXPECT_EQ(turn(spin.cue->flop, {}).min, 3 * stake(2));
  // The first board has only 4 columns, so there is no card 15.
  EXPECT_FALSE(turn(1, {15}).ok());
  // Taken after the spin, so that the difference below is the card prize alone.
  const Player before = player();

  const auto end = playToTheEnd(spin.cue->flop);
  // Further picks repeat the verdict, and the balance below shows that they do not pay it again.
  EXPECT_EQ(turn(end.lv, {11}).reward, end.reward);
  EXPECT_EQ(turn(GetFlopInfo::kLevelOncePaid, {11}).reward, 0);
  EXPECT_EQ(player().chips, before.chips + end.reward);
  EXPECT_EQ(player().wins, before.wins + end.reward);
  const auto tasks = call<protocol::TaskInfo>().info;
  const auto winningsTask = *std::ranges::find(tasks, 5, &protocol::TaskRecord::id);
  // The task adds the spin's win and the card prize together, but stops at its upper limit.
  EXPECT_EQ(winningsTask.current, std::min(winningsTask.upper, spin.winNum + end.reward));
  EXPECT_EQ(ownSeat(poll().info).user.chips, player().chips);

  // The next spin closes the old game, so its board can no longer be asked for.
  EXPECT_EQ(betFor(Outcome::Loss).cue->flop, 0);
  EXPECT_FALSE(turn(end.lv, {11}).ok());
}

TEST_F(CardBonusTest, ALostReplyOrLeavingBringsTheSameGameBackForNothing) {
  sitDown(3);
  const auto spin = betFor(Outcome::CardGame, 5);
  const Amount chips = player().chips;
  // While the card game is open, a repeated bet gives the same reply and takes no stake.
  EXPECT_EQ(protocol::toJsonText(bet(5)), protocol::toJsonText(spin));
  const auto card = turn(1, {23}).info.at(0);

  call<ExitGame>();
  restart();
  sitDown(3);
  EXPECT_EQ(base.betRate, 5);
  // Even a bet at another rate brings back the waiting spin for nothing.
  const auto again = bet(10);
  EXPECT_EQ(again.result.rows, spin.result.rows);
  EXPECT_EQ(again.cue->flop, 1);
  EXPECT_EQ(player().chips, chips);
  // Turning one card over and over is not three alike.
  for (int i = 0; i < 3; ++i) {
    const auto reply = turn(1, {23});
    EXPECT_EQ(protocol::toJsonText(reply.info.at(0)), protocol::toJsonText(card));
    EXPECT_EQ(reply.reward, GetFlopInfo::kGoOn);
  }
  const Amount prize = playToTheEnd(1).reward;
  EXPECT_EQ(player().chips, chips + prize);
}

}  // namespace
}  // namespace server::slots
