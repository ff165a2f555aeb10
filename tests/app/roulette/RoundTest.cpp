/*
 * Follows whole rounds in a roulette room: betting, ready, spin, payout and waiting, with the
 * replies changed, delayed or lost on the way. The single tests each bend one exchange with the
 * server and check that the round still moves on and the table ends up right. The last test plays
 * many rounds with random drags on a faulty line and compares the chips shown with the server's
 * whenever the line has gone quiet. Its comparison works only while betting is open.
 */
#include <random>

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "app/roulette/RouletteTest.h"
#include "app/views/Screens.h"

namespace app::roulette {
namespace {

using protocol::roulette::GetBetInfo;
using testing::Contains;
using testing::IsEmpty;

using RouletteRound = RouletteTest;

TEST_F(RouletteRound, WinnersArePaidInTurnAndTheTableIsClearedForTheNextRound) {
  enterRoom();
  EXPECT_THAT(sounds(), Contains("roulette_back.mp3"));
  bet(1, 111);
  bet(2, 806);
  bet(2, 805);
  const int other = room().mSeats.begin()->first;
  // The own 46,000 is what the bets really earn on 11: the straight 1,000 pays 36,000, the 5,000
  // on 806 pays 10,000, and the 5,000 on 805 loses.
  game.line().patch("getResult", fmt::format(R"({{"result": {{"resultNum": 11, "seats": [
      {{"no": {}, "winNum": 46000}}, {{"no": {}, "winNum": 5}}]}}}})",
                                             room().mSeatNo, other));
  game.tap("readyBtn");
  untilState(RoundState::Spin);
  EXPECT_ANY_THROW(game.reach("menuBtn"));

  const double start = game.now();
  game.untilShown("winNode");
  EXPECT_EQ(game.text("totalWinNum"), "46,000");
  EXPECT_FALSE(game.isShown("winsprite"));
  forget();
  game.wait(1.9);
  // The losing stack on 805 is gone and the winners have grown to their payout, but they still lie
  // on the table.
  EXPECT_EQ(ownStacks(), (BetMap{{111, 36000}, {806, 10000}}));

  untilState(RoundState::Waiting);
  const double trackTime = (1080 - 232.01 - 270) * 0.003;
  // The room is busy for 8.2 s, then 577.99 * 0.003 = 1.73 s, then 2 s for each of the two
  // winners: about 13.93 s in all.
  EXPECT_NEAR(game.now() - start, 8.2 + trackTime + 2 * 2, 0.1);
  EXPECT_THAT(sounds(), Contains("WinLarge.mp3").Times(2));
  EXPECT_THAT(scene().node("chipsBack").children(), IsEmpty());
  EXPECT_EQ(game.text("totalBetNum"), "0");
  EXPECT_FALSE(game.isShown("winNode"));
  EXPECT_TRUE(game.isShown("waitBack"));
}

TEST_F(RouletteRound, AResultIsAskedForUntilAGoodOneComesAndALateReadyDoesNotSpinAgain) {
  enterRoom();
  // Ready is declared late in the betting time and its answer takes 8 s more, so it arrives after
  // the spin has begun. A second spin would be heard as a second sound.
  game.wait(23);
  game.line().delay("changeState", 8);
  game.line().fail("getResult");
  // One lost request and three replies that name no usable result; the client has to keep asking
  // through all of them.
  for (const char* patch : {R"({"flag": 1})", R"({"state": 0})", R"({"result": {"resultNum": 38}})"}) {
    game.line().patch("getResult", patch);
  }
  forget();
  finishRound();
  EXPECT_GE(sent("getResult"), 4U);
  EXPECT_THAT(sounds(), Contains("Spin_roulette.mp3").Times(1));
  EXPECT_FALSE(game.isShown("winNum2"));
}

TEST_F(RouletteRound, AReadyPlayerWaitsForASeatThatIsStillBettingButNoLonger) {
  enterRoom();
  const auto reportOtherSeat = [&](int state) {
    game.line().always("getRouletteInfo", fmt::format(R"({{"ispush": 2, "info": {{"seats": [
        {{"no": 1, "user": {{"id": "{}"}}}}, {{"no": 2, "state": {}, "user": {{"id": "a"}}}}]}}}})",
                                                      user().id, state));
  };
  // In state 0 the other seat is still betting, so the room stays in Ready and the chip bar is
  // gone; state 1 in a later poll lets the wheel spin.
  reportOtherSeat(0);
  game.tap("readyBtn");
  game.wait(7);
  EXPECT_EQ(scene().state(), RoundState::Ready);
  EXPECT_FALSE(game.isShown("betChipsBack"));

  reportOtherSeat(1);
  game.wait(3);
  EXPECT_EQ(scene().state(), RoundState::Spin);
}

TEST_F(RouletteRound, StacksOfARoundThatEndedUnseenAreNotStakedAgain) {
  enterRoom();
  bet(2, 701);
  game.wait(0.1);
  // The clock jumps past the end of the round, so the client never shows its payout.
  game.skip(30);
  untilState(RoundState::Waiting);
  untilState(RoundState::Betting);
  EXPECT_THAT(scene().node("chipsBack").children(), IsEmpty());
  bet(1, 702);
  // A leftover stack on 701 would be sent along and make this two.
  EXPECT_EQ(lastRequest<protocol::roulette::Bet>().bets.size(), 1U);
}

TEST_F(RouletteRound, ALateBetReplyLeavesThePaidOutTableAloneButBringsThePlayer) {
  enterRoom();
  // The reply comes 12 s later, when the result is already on show. The new name proves that it
  // was read, yet its bets must not return to the table: 101 lost to pocket 2.
  game.line().delay("bet", 12);
  game.line().patch("bet", R"({"user": {"name": "Late"}})");
  bet(1, 101);
  rigResult(2);
  game.tap("readyBtn");
  game.until([&] { return game.text("name") == "Late"; }, "the late reply");
  EXPECT_TRUE(game.isShown("winNode"));
  EXPECT_THAT(ownStacks(), IsEmpty());
}

TEST_F(RouletteRound, TheMenuSwitchesSoundShowsTheRulesAndLeaves) {
  enterRoom();
  script("tap menuBtn\ntap soundsBtn");
  EXPECT_FALSE(game.app().audio().isEffectOpen());
  EXPECT_TRUE(game.node("soud_red").isDrawnAfter(game.node("soud_green")));

  game.tap("viewBtn");
  EXPECT_FALSE(game.isShown("watchingBtn"));
  // A hidden button can't be tapped either: the tap throws.
  EXPECT_THROW(game.tap("watchingBtn"), std::runtime_error);
  game.drag({700, 270}, {200, 270});
  EXPECT_TRUE(game.isShown("index1"));
  game.wait(0.4);
  EXPECT_TRUE(game.isShown("index2"));

  // Leaving must not depend on the server: the request fails, is not repeated, and the lobby opens
  // all the same.
  game.line().fail("exitGame");
  script("tap returnBtn\ntap menuBtn\ntap lobbyBtn\nuntil screen MainScene");
  EXPECT_EQ(sent("exitGame"), 1U);
}

TEST_F(RouletteRound, SeatsFillThePanelsInOrderAndOpenTheirProfiles) {
  enterRoom();
  // The own seat 3 gets no panel, and higher seats move up by one: seat 1 fills panel 1, and Eve's
  // seat 5 fills panel 4. The list comes unsorted, so its order can't be what places them. Panel 2
  // belongs to the empty seat 2.
  game.line().always("getRouletteInfo", fmt::format(R"({{"ispush": 2, "info": {{"seats": [
      {{"no": 5, "state": 1, "user": {{"id": "e", "name": "Eve", "pic": 20, "wins": 1999, "flags": "../x"}}}},
      {{"no": 3, "user": {{"id": "{}"}}}}, {{"no": 7, "user": {{"id": "x"}}}},
      {{"no": 1, "user": {{"id": "a", "name": "Ann"}}}}]}}}})",
                                                    user().id));
  game.wait(3.1);
  // 1,999 is cut to 1K, not rounded up.
  script("expect seatNameTxt1 Ann\nexpect seatNameTxt4 Eve\nexpect seatChipsNum4 1K");
  // Ann's entry has no state and counts as still betting, so her bar is shown; Eve, in state 1,
  // has none.
  EXPECT_TRUE(game.isShown("seatBarBack1"));
  EXPECT_FALSE(game.isShown("seatBarBack4"));
  EXPECT_FALSE(game.isShown("seatUser2"));

  game.tap("seatBtn2");
  // Tapping an empty seat opens nothing.
  EXPECT_FALSE(game.find("InfoBox"));
  game.tap("seatBtn4");
  EXPECT_EQ(game.app().otherUser().name, "Eve");
  script("tap InfoBox/returnBtn\nuntil gone InfoBox\ntap userBtn\nuntil InfoBox");
}

TEST_F(RouletteRound, TheOfferReopensWhilePushedAndCelebrationsWaitForTheEndOfTheRound) {
  enterRoom();
  game.line().always("getRouletteInfo", R"({"ispush": 1, "giftReward": 60000})");
  // Closed once, the offer has to come back as long as the server goes on pushing it.
  for (int time = 0; time < 2; ++time) {
    game.untilShown("#10055");
    game.node("#10055").removeFromParent();
  }

  // The pushing stops before the round is played, so that no offer gets in the way.
  game.line().always("getRouletteInfo", R"({"ispush": 2})");
  game.line().patch("bet", R"({"user": {"lvUpRewards": [{"id": 100001, "num": 5}], "taskState": 1}})");
  bet(1, 101);
  game.tap("readyBtn");
  game.untilShown("winNode");
  // The rewards came with the bet's reply and are known by now, but the boxes are held back until
  // the room waits.
  EXPECT_FALSE(game.find("LevelUpBox"));
  untilState(RoundState::Waiting);
  EXPECT_TRUE(game.find("LevelUpBox"));
  EXPECT_TRUE(game.find("TaskInfoFinish"));
}

TEST_F(RouletteRound, ARoomThatDoesNotAnswerLeadsBackToTheLobby) {
  enterLobby();
  game.line().fail("getInfo");
  game.tap("#1014/itemBack");
  game.untilScreen(screen::kRouletteLoading);
  game.untilScreen(screen::kLobby);
  // One failed request is enough to give up; the loading screen doesn't ask again.
  EXPECT_EQ(sent("getInfo"), 1U);
}

/// Two hundred rounds in all, with a hand that drags at random and a line that loses and holds back orders.
class RouletteOnABadLine : public RouletteTest, public testing::WithParamInterface<unsigned> {
protected:
  // For each seed; with four seeds that makes two hundred.
  static constexpr int kRounds = 50;

  // The seed also feeds the dice below, so a failing run can be repeated with the same parameter.
  RouletteOnABadLine() : RouletteTest(GetParam()) {}

  // Gives 0 to sides - 1. The number of sides must be positive, as it is the divisor.
  int dice(int sides) { return static_cast<int>(random_() % static_cast<unsigned>(sides)); }
  engine::Vec2 anywhere() {
    return {static_cast<float>(180 + dice(700)), static_cast<float>(70 + dice(360))};
  }

  // Request and reply are each lost one time in ten, independently. One order in six is delayed:
  // mostly by 0 to 3.9 s, but one in eight of those by up to 19 s, long enough to outlive the
  // state it was sent in.
  void disturb(drive::Line::Fate& fate) {
    if (!faulty_) return;
    fate.requestLost = dice(10) == 0;
    fate.replyLost = dice(10) == 0;
    if (dice(6) == 0) fate.delay = dice(8) == 0 ? dice(20) : dice(40) / 10.0;
  }

  void dragAtRandom() {
    const BetMap own = ownStacks();
    const engine::Vec2 button{static_cast<float>(696 + 104 * dice(3)), 50};
    // The empty check comes first: without a stack there is nothing to pick, and dice(0) below
    // would divide by zero.
    const bool takesStack = !own.empty() && dice(3) == 0;
    game.press(takesStack ? placeOfStack(std::next(own.begin(), dice(static_cast<int>(own.size())))->first)
                          : button);
    game.move(anywhere());
    game.wait(dice(10) / 10.0);
    game.release();
  }

  /// Once the line is quiet, the next poll must leave on the table what the server holds for every seat.
  void expectServersChips() {
    // The order matters: faults stop first, then the orders under way run out, and only then is
    // the count reset. A poll answered after that shows the server's state with nothing pending.
    faulty_ = false;
    game.until([&] { return game.line().isIdle(); }, "the line to fall quiet");
    forget();
    const auto polled = [&] { return sent("getBetInfo") > 0 && game.line().isIdle(); };
    const auto isOpen = [&] { return scene().state() == RoundState::Betting; };
    game.until([&] { return polled() || !isOpen(); }, "a poll");
    // Stacks that the poll added or removed need this long to finish their flight.
    game.wait(0.4);
    // Restored before the early return, or a skipped comparison would leave the line without
    // faults for the rest of the run.
    faulty_ = true;
    // If betting closed before the poll was answered, there is nothing fair to compare, and the
    // round isn't counted.
    if (!polled() || !isOpen()) return;

    ++comparisons_;
    for (const protocol::SeatBets& seat : lastReply<GetBetInfo>().bets) {
      // The server's list goes through a BetMap, as the stacks do, so that both sides have the
      // same form.
      EXPECT_EQ(toBetList(stacksOf(seat.no)), toBetList(toBetMap(seat.bets, kinds()))) << "seat " << seat.no;
    }
    EXPECT_EQ(table().mFousIDs, ownStacks());
    EXPECT_EQ(user().chips, serverPlayer().chips);
    EXPECT_EQ(game.text("chipsNum"), ex::getMoneyStr(serverPlayer().chips));
    EXPECT_FALSE(game.isShown("chipsP"));
  }

  const protocol::Table<protocol::BetKind>& kinds() { return game.app().config().table<protocol::BetKind>(); }

  std::mt19937 random_{GetParam()};
  bool faulty_ = true;
  int comparisons_ = 0;
};

TEST_P(RouletteOnABadLine, NoRoundHangsAndTheChipsShownAreTheServers) {
  enterRoom();
  // Even 50,000 lost in each of the 50 rounds takes only 2,500,000, so the hand doesn't run out of
  // chips.
  editPlayer([](server::Player& player) { player.chips = 5'000'000; });
  // Set after the room is entered, so that signing in and loading meet no faults.
  game.line().meddle([this](std::string_view, drive::Line::Fate& fate) { disturb(fate); });

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    untilState(RoundState::Betting);
    closeLevelUp();
    if (game.isShown("lastRecordBack"))
      game.tap(game.node(dice(2) ? "lastYesBtn" : "lastNoBtn").toWorld({9, 9}));
    for (int drags = dice(8); drags > 0; --drags) dragAtRandom();
    expectServersChips();
    // These few drags come after the comparison, so their orders may still be on the way when the
    // round closes.
    for (int drags = dice(3); drags > 0; --drags) dragAtRandom();
    // In one round of five nobody declares ready, and the betting time has to run out by itself.
    if (dice(5) > 0) game.tap(scene().node("readyBtn").position());
    game.until([&] { return scene().state() == RoundState::Waiting; }, "the round to end", 120);
  }
  // At least 37 of the 50 rounds (150 / 4 in whole numbers) must really have been compared;
  // otherwise skipped comparisons could let the test pass without checking much.
  EXPECT_GE(comparisons_, kRounds * 3 / 4);
}

// The upper end is left out: seeds 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, RouletteOnABadLine, testing::Range(1U, 5U));

}  // namespace
}  // namespace app::roulette
