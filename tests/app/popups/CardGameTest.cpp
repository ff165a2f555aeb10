/*
 * Journeys through the card game that a spin in a slot room can open. The fixture spins to the
 * board, then each test taps cards and compares the requests sent, the replies, which it may
 * alter, delay or lose, and what the screen shows. Tests that count picks wait for the dealt board
 * first, as that also clears the record of the opening request.
 */
#include <fmt/format.h>

#include "app/gex/ex.h"
#include "app/popups/PopupTest.h"

namespace app::solt1 {
namespace {

using protocol::slots::GetFlopInfo;
using testing::ElementsAre;

class CardGame : public PopupTest {
protected:
  void SetUp() override {
    enterRoom(game::kLuckySevens);
    spinTo(Outcome::CardGame, "showflop");
  }

  static std::string card(int tag) { return fmt::format("floplv/#{}", tag); }
  bool isFaceDown(int tag) { return game.isShown(card(tag) + "/sp2"); }

  // A touch is ignored until the deal is over, hence the pause. Forgetting comes last, so that
  // later counts of getFlopInfo start at zero.
  void waitForBoard() {
    game.untilShown("floplv");
    game.wait(2.7);
    forget();
  }

  /// A finger on the card, whether or not the card takes it.
  void touch(int tag) { game.tap(game.node(card(tag)).toWorld({30, 30})); }

  /// Picks the card and waits until it has turned.
  void pick(int tag) {
    touch(tag);
    game.wait(1.1);
  }

  void answerNextWith(std::string_view json) { game.line().patch("getFlopInfo", json); }

  /// Taps every card in turn, again and again, until the prize shows.
  void playToThePrize() {
    // Steps 0 to 7 give tags 11 to 18, 8 to 15 give 21 to 28, 16 to 23 give 31 to 38, and step 24
    // is back at 11. Coming round again retries a card whose pick was lost. The limit ends the
    // loop if no prize comes.
    for (int step = 0; step < 1000 && !game.isShown("winlayout"); ++step) {
      const int tag = (step / 8 % 3 + 1) * 10 + step % 8 + 1;
      if (isFaceDown(tag)) pick(tag);
      game.wait(0.1);
    }
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(game.isShown("winlayout"));
  }
};

TEST_F(CardGame, IsPlayedToAPrizeThatReachesThePlayer) {
  const Amount before = serverPlayer().chips;
  game.wait(1);
  const auto opening = lastRequest<GetFlopInfo>();
  EXPECT_THAT(opening.flopid, ElementsAre());
  EXPECT_EQ(opening.betChips, room().mGameBase.chips * room().mGameBase.lines);
  EXPECT_EQ(game.text("content/max"), ex::getMoneyStr(lastReply<GetFlopInfo>().max));

  // The room is not polled meanwhile, and must still wait for a player who takes an hour.
  game.skip(3600);
  playToThePrize();
  EXPECT_EQ(game.text("winnum"), std::to_string(serverPlayer().chips - before));
  EXPECT_EQ(heard("bonus_reward.mp3"), 1);
  game.untilGone("winlayout");
  game.wait(4);
  EXPECT_EQ(user().chips, serverPlayer().chips);
  expectToSpinAgain();
}

TEST_F(CardGame, TakesOnePickAtATimeAndNoneOnATurnedCard) {
  game.untilShown("floplv");
  game.wait(2);
  // Too early, as the board is still being dealt, so 13 stays face down. Then 12 is refused while
  // the pick of 11 is unanswered, and the second 11 because it has turned: one request in all.
  touch(13);
  waitForBoard();
  touch(11);
  pick(12);
  pick(11);
  EXPECT_EQ(sent("getFlopInfo"), 1u);
  EXPECT_THAT(lastRequest<GetFlopInfo>().flopid, ElementsAre(11));
  EXPECT_FALSE(isFaceDown(11));
  EXPECT_TRUE(isFaceDown(12));
  EXPECT_TRUE(isFaceDown(13));
}

TEST_F(CardGame, IsPaidOnceThoughEveryOtherReplyIsLost) {
  const Amount before = serverPlayer().chips;
  int orders = 0;
  game.line().meddle([&](std::string_view order, drive::Line::Fate& fate) {
    // The count moves only for getFlopInfo, so its first, third and fifth replies are lost
    // whatever else is sent.
    fate.replyLost = order == GetFlopInfo::kName && orders++ % 2 == 0;
  });
  playToThePrize();
  // The hook refers to the local count, so it is taken off before that goes out of scope.
  game.line().meddle({});
  EXPECT_EQ(game.text("winnum"), std::to_string(serverPlayer().chips - before));
}

TEST_F(CardGame, TakesPicksAgainEightSecondsAfterALostOneEvenWithoutAnyReply) {
  game.line().fail("getFlopInfo", 2);
  waitForBoard();
  touch(11);
  game.wait(7.5);
  touch(11);
  game.wait(0.6);
  EXPECT_EQ(sent("getFlopInfo"), 1u);
  pick(11);
  EXPECT_FALSE(isFaceDown(11));
}

TEST_F(CardGame, RevealsADecidedBoardOnceAndTakesNoPickUntilTheNextIsDealt) {
  waitForBoard();
  answerNextWith(R"({"reward": -1, "lv": 4, "prizeid": [11, 12, 13],
      "info": [{"flopid": 11, "type": 2}, {"flopid": 12, "type": 2}, {"flopid": 13, "type": 2}]})");
  touch(11);
  game.wait(0.5);
  answerNextWith(R"({"flag": 0, "info": [{"flopid": 14, "type": 3}]})");
  game.wait(1.5);
  EXPECT_THAT(lastRequest<GetFlopInfo>().flopid, testing::Not(testing::Contains(12)));
  EXPECT_TRUE(game.isShown(card(14) + "/velmarwin"));
  EXPECT_EQ(game.picture("bottomsp"), "solt_icon_1047.png");
  touch(21);
  game.wait(5);
  EXPECT_EQ(sent("getFlopInfo"), 2u);
  EXPECT_EQ(heard("ding.mp3"), 9);

  pick(38);
  EXPECT_EQ(lastRequest<GetFlopInfo>().lv, 4);
}

TEST_F(CardGame, ALateRevealTurnsNothingOnTheNextBoard) {
  waitForBoard();
  answerNextWith(R"({"reward": -1, "lv": 2})");
  touch(11);
  game.wait(0.5);
  game.line().delay("getFlopInfo", 8);
  std::vector<std::string> cards;
  for (int tag = 12; tag < 40; ++tag) {
    if (game.find(card(tag))) cards.push_back(fmt::format(R"({{"flopid": {}, "type": 2}})", tag));
  }
  answerNextWith(fmt::format(R"({{"flag": 0, "info": [{}]}})", fmt::join(cards, ",")));
  // The delay of 8 ends within these 10, when the next board is out. The late reply names card 12,
  // which must still be face down.
  game.wait(10);
  EXPECT_TRUE(isFaceDown(12));
}

TEST_F(CardGame, EndsOnAVerdictThatMeansNothing) {
  waitForBoard();
  answerNextWith(R"({"reward": -7, "info": []})");
  touch(11);
  game.untilGone("floplv");
  expectToSpinAgain();
}

TEST_F(CardGame, EndsWhenTheRoomKeepsRefusingItsPicks) {
  waitForBoard();
  game.line().always("getFlopInfo", R"({"flag": 13})");
  // Each round outlasts the eight seconds for which a pick can block the next. The board must
  // survive two refusals and be gone after the third.
  for (int refusals = 0; refusals < 3; ++refusals) {
    ASSERT_TRUE(game.isShown("floplv"));
    touch(11);
    game.wait(8.1);
  }
  EXPECT_FALSE(game.isShown("floplv"));
}

TEST_F(CardGame, TheDebugKeyHandsTheScreenBack) {
  game.key(engine::Key::Z);
  EXPECT_FALSE(game.find("floplv"));
  expectToSpinAgain();
}

}  // namespace
}  // namespace app::solt1
