// The slot tournament, from its lobby tile to its end box.
#include <random>

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "app/slots/SlotTest.h"
#include "app/views/Screens.h"
#include "app/views/solt1/match/MatchScene.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

using protocol::slots::Bet;
using protocol::slots::GetBetRateInfo;
using testing::ElementsAre;

// Taken once on entering; coming back to a running match costs nothing.
constexpr Amount kEntry = 10'000;
constexpr double kMatchSeconds = 300;

class SlotMatch : public SlotTest {
protected:
  using State = MatchRound::State;

  /// At a level that is far from the next, so that no box interrupts.
  void SetUp() override {
    enterLobby();
    editPlayer([](server::Player& player) { player.level = 60; });
    // Read before the tile is tapped, because entering already takes the entry.
    chipsInLobby_ = user().chips;
    tapTile();
    forget();
  }

  void tapTile() {
    script("tap rightPageBtn\nwait 0.6\ntap #1013/itemBack\nuntil screen solt1.MatchScene");
    netData().mGiftsNum = 0;
  }

  // Throws std::bad_cast while another screen is running, so it can be used only inside the match.
  const MatchRound& match() { return dynamic_cast<MatchScene&>(*game.app().runningView()).round(); }
  void untilRolling() {
    game.until([this] { return match().isRolling(); }, "the reels' start");
  }
  void untilStill() {
    game.until([this] { return !match().isRolling(); }, "the reels' stop");
  }
  void untilState(State state) {
    game.until([&] { return match().state() == state; }, "another state");
  }
  void spinByHand() {
    game.tap("spinBtn");
    // The reels start with the press itself, before the server has been asked.
    ASSERT_TRUE(match().isRolling());
    untilStill();
  }
  /// Plays the hold's own spin, and stops as the pause before the first automatic one begins.
  void startAutoSpin() {
    // This loss is used up by the hold's own spin, so an outcome staged after this method goes to
    // the first automatic spin. The record is cleared last for the same reason: bets counted later
    // are automatic ones.
    stage(Outcome::Loss);
    holdSpinButton();
    untilState(State::Auto);
    forget();
  }
  /// Lets the time pass on the server as well.
  void leaveOnly(double seconds) {
    // The skip needs the old remaining time, so it comes before the overwrite. With 300,000 ms
    // left, leaveOnly(1.5) skips 298.5 s and then sets the client to 1500 ms.
    game.skip(room().mMatchTime / 1000 - seconds);
    room().mMatchTime = seconds * 1000;
  }
  double secondsUntilBet() {
    const double began = game.now();
    // Compares with the count at the start, so bets sent earlier do not end the wait.
    const std::size_t before = sent("bet");
    game.until([&] { return sent("bet") > before; }, "the bet");
    return game.now() - began;
  }
  float timeBar() { return dynamic_cast<engine::LoadingBar&>(game.node("timeBar")).percent(); }

  Amount chipsInLobby_ = 0;
};

TEST_F(SlotMatch, IsPlayedFromItsTileToItsEndBox) {
  EXPECT_EQ(user().chips, chipsInLobby_ - kEntry);
  EXPECT_EQ(game.text("timeTxt"), "05:00");
  const double began = game.now();
  const int mailsBefore = netData().mMailNum;

  while (!game.find("MatchOverBox")) {
    ASSERT_LT(game.now() - began, kMatchSeconds + 15);
    if (game.find("JackpotBox")) game.tap("JackpotBox/returnBtn");
    // Auto spin is switched on again whenever the button is back, for instance after a jackpot,
    // but not in the last five seconds.
    if (game.isShown("spinBtn") && room().mMatchTime > 5000) holdSpinButton();
    game.wait(1);
  }
  EXPECT_GE(game.now() - began, kMatchSeconds);
  EXPECT_GT(sent("bet"), 30u);
  EXPECT_EQ(game.text("timeTxt"), "00:00");
  EXPECT_EQ(timeBar(), 0);

  forget();
  game.wait(7);
  // Each() also accepts an empty list, so the second condition makes sure that polling went on.
  EXPECT_THAT(requests(), testing::AllOf(testing::Each("getBetRateInfo"), testing::Not(testing::IsEmpty())));
  EXPECT_EQ(game.text("chipsLabel"), ex::getMoneyStr1(serverPlayer().chips));
  script("tap MatchOverBox/returnBtn\nuntil screen MainScene\nwait 1");
  EXPECT_EQ(sent("exitGame"), 1u);
  // The result of the match arrives as one mail.
  EXPECT_EQ(netData().mMailNum, mailsBefore + 1);
}

TEST_F(SlotMatch, ASpinByHandPaysItsStakeAndStopsOnTheResult) {
  stage(Outcome::LineWin);
  const Amount before = user().chips;
  game.press(game.reach("spinBtn"));
  // The stake leaves the display on the press; the bet itself goes out two seconds later.
  EXPECT_EQ(user().chips, before - stake());
  // A finger that moves does not switch auto spin on.
  game.move(game.reach("spinBtn") + engine::Vec2{5, 0});
  EXPECT_NEAR(secondsUntilBet(), 2, 0.1);
  game.release();
  untilStill();

  // The reels, the win and the final balance are all compared with this reply, so the test does
  // not depend on which line won.
  const Bet::Reply reply = lastReply<Bet>();
  const auto symbols = tournamentSymbols(game.app().config());
  for (int row = 0; row < protocol::slots::kRows; ++row) {
    for (int reel = 0; reel < protocol::slots::kReels; ++reel)
      EXPECT_EQ(cell(row, reel).picture(), ex::mapInfo(symbols, reply.result.at(row, reel))->icon_str);
  }
  EXPECT_THAT(sounds(),
              ElementsAre("777_Button_spin_Press.mp3", "777_ReelSpin.mp3", "777_Button_spin_Release.mp3",
                          "777_Stop_01.mp3", "777_Stop_02.mp3", "777_Stop_03.mp3", "777_Stop_04.mp3",
                          "777_Stop_05.mp3", testing::StartsWith("777_Win0")));
  EXPECT_EQ(game.text("winNum"), ex::getMoneyStr1(reply.winNum));

  // A press while the outcome is shown only clears it.
  game.tap("spinBtn");
  EXPECT_FALSE(match().isRolling());
  EXPECT_FALSE(game.isShown("winNum"));
  EXPECT_TRUE(game.node("efBack").children().empty());
  game.wait(3.1);
  EXPECT_EQ(game.text("chipsLabel"), ex::getMoneyStr1(before - stake() + reply.winNum));
}

TEST_F(SlotMatch, PaylinesRunThroughTheMiddleOfItsCells) {
  game.line().patch("bet", R"({"winInfo": [{"id": 1, "num": 3}]})");
  spinByHand();
  const engine::Node& picture = game.node("efBack/@0/@0");
  // The top row of the outer reels, as the pictures have it.
  for (const auto& [x, reel] : {std::pair{59.4f, 0}, {574.4f, 4}}) {
    const engine::Vec2 onLine = picture.toWorld({x, 289.5f});
    EXPECT_NEAR(onLine.x, 307.5 + 122 * reel, 0.5);
    EXPECT_NEAR(onLine.y, 369.5, 0.5);
  }
}

TEST_F(SlotMatch, TheOddsChooseTheWinSoundEvenOfALoss) {
  // The steps are at 25, 50 and 75; the pairs try both sides of the first and the last.
  for (const auto& [odds, sound] : {std::pair{0, 1}, {24, 1}, {25, 2}, {50, 3}, {74, 3}, {75, 4}}) {
    stage(Outcome::Loss);
    game.line().patch("bet", fmt::format(R"({{"odds": {}}})", odds));
    spinByHand();
    EXPECT_EQ(sounds().back(), fmt::format("777_Win0{}.mp3", sound)) << odds;
    EXPECT_EQ(game.text("winNum"), "0");
    // A press during the display of the outcome would only clear it, so the next spin has to wait
    // for Idle.
    untilState(State::Idle);
  }
}

TEST_F(SlotMatch, AJackpotEndsAutoSpinAndALevelUpLiesOverIt) {
  startAutoSpin();
  stage(Outcome::Jackpot);
  editPlayer([](server::Player& player) {
    player.level = 1;
    // Close enough to level 2 for the coming bet to reach it, so that both boxes open after the
    // same spin.
    player.exp = 149;
  });
  // Measured from the start of the pause before the automatic spin, so it covers that pause and
  // the roll up to the bet.
  EXPECT_NEAR(secondsUntilBet(), 3 + 3, 0.1);
  untilStill();
  EXPECT_EQ(game.node("JackpotBox").z(), 2);
  EXPECT_EQ(game.node("LevelUpBox").z(), 101);
  EXPECT_FALSE(game.isShown("autoBtn"));
  EXPECT_FALSE(game.isShown("winNum"));
  // The jackpot box exists but does not count as shown while the level-up box lies over it.
  EXPECT_FALSE(game.isShown("JackpotBox"));
  script("wait 7\ntap LevelUpBox/returnBtn\nuntil gone LevelUpBox\ntap JackpotBox/returnBtn\nuntil winNum");
  // Seven seconds and two closed boxes later there has been no second bet, so auto spin has really
  // ended.
  EXPECT_EQ(sent("bet"), 1u);
}

TEST_F(SlotMatch, TooFewChipsOpenTheShop) {
  const auto leaveChips = [this](Amount chips) {
    editPlayer([chips](server::Player& player) { player.chips = chips; });
    untilPolled();
  };
  // One chip less than the stake must stop the spin before the reels move.
  leaveChips(stake() - 1);
  holdSpinButton();
  EXPECT_FALSE(match().isRolling());
  EXPECT_FALSE(game.isShown("autoBtn"));
  game.tap("ShopBox/returnBtn");

  // Exactly one stake pays for the hold's own spin and, as that loses, leaves nothing for the
  // first automatic one. Its bet was sent before startAutoSpin cleared the record, hence the 0
  // below.
  leaveChips(stake());
  startAutoSpin();
  game.untilShown("ShopBox");
  EXPECT_FALSE(game.isShown("autoBtn"));
  EXPECT_EQ(sent("bet"), 0u);
}

TEST_F(SlotMatch, ARateChosenDuringASpinIsTheOneThatIsBet) {
  // The bet goes out two seconds after the press, which leaves time to change the rate while the
  // reels already turn.
  script("tap spinBtn\ntap curRateBtn\ntap rateBtn3");
  const int rate = room().mGameBase.bets[2];
  EXPECT_EQ(lastRequest<GetBetRateInfo>().betRate, rate);
  EXPECT_EQ(game.text("curRateLabel"), ex::getMoneyStr(stake() * rate));
  untilStill();
  EXPECT_EQ(lastRequest<Bet>().betRate, rate);
}

TEST_F(SlotMatch, ASpinThatOutlastsTheMatchIsPlayedOut) {
  // Less than the two seconds between press and bet, so the match time is up before the bet is
  // even sent.
  leaveOnly(1.5);
  stage(Outcome::LineWin);
  holdSpinButton();
  untilStill();
  EXPECT_TRUE(game.isShown("winNum"));
  EXPECT_FALSE(game.find("MatchOverBox"));
  script("until MatchOverBox\nwait 8");
  // The button was held, yet no automatic spin may follow once the match is over.
  EXPECT_EQ(sent("bet"), 1u);
}

TEST_F(SlotMatch, TheEndBoxIsTheOneBoxLeftWhenTheLastSpinWinsAJackpot) {
  leaveOnly(1.5);
  stage(Outcome::Jackpot);
  spinByHand();
  EXPECT_TRUE(game.isShown("JackpotBox"));
  game.untilShown("MatchOverBox");
  EXPECT_FALSE(game.isShown("JackpotBox"));
  // A box that the end box has replaced must not take a tap any more.
  EXPECT_THROW(game.tap("JackpotBox/returnBtn"), std::runtime_error);
  script("tap MatchOverBox/returnBtn\nuntil screen MainScene");
}

TEST_F(SlotMatch, TheMatchEndsAfterACancelledAutoSpin) {
  startAutoSpin();
  game.tap("autoBtn");
  // Cancelling does not end the pause at once: the state stays Auto, and the end of the match has
  // to be noticed in it.
  ASSERT_EQ(match().state(), State::Auto);
  leaveOnly(1);
  game.wait(1.1);
  EXPECT_TRUE(game.find("MatchOverBox"));
  EXPECT_THROW(game.tap("spinBtn"), std::runtime_error);
}

TEST_F(SlotMatch, AFailedAutoSpinDoesNotReopenAMatchThatIsOver) {
  startAutoSpin();
  leaveOnly(1);
  game.line().fail("bet");
  untilRolling();
  EXPECT_FALSE(game.find("MatchOverBox"));
  game.untilShown("MatchOverBox");
  const engine::Node& screen = *game.app().runningView();
  // Counting the children catches a second end box as well as any other box that opens late.
  const std::size_t boxes = screen.children().size();
  game.wait(10);
  EXPECT_EQ(screen.children().size(), boxes);
  EXPECT_EQ(sent("bet"), 1u);
}

// However long the server takes, by hand or automatic, failed or not; and a player who leaves takes it along.
TEST_F(SlotMatch, TheReelsRattleUntilTheLastOfThemStops) {
  // The replies come before, about when and well after the reels could stop on their own.
  for (const double late : {0.0, 4.0, 7.5}) {
    SCOPED_TRACE(late);
    // Each delay starts with an empty record, so the rattle and the stop belong to the same spin.
    forget();
    game.line().delay("bet", late);
    stage(Outcome::Loss);
    spinByHand();
    expectRattleToTheLastStop("777_ReelSpin.mp3", "777_Stop_05.mp3");
    untilState(State::Idle);
  }
  startAutoSpin();
  game.line().fail("bet");
  untilRolling();
  untilStill();
  expectRattleToTheLastStop("777_ReelSpin.mp3", "777_Stop_05.mp3");
  EXPECT_EQ(looped("777_ReelSpin.mp3").size(), 1U);

  script("tap autoBtn");
  untilState(State::Idle);
  forget();
  // The reply is still on its way when the player leaves after a second, so no stop of the reels
  // can end the loop; leaving the screen has to.
  game.line().delay("bet", 10);
  game.tap("spinBtn");
  script("wait 1\ntap menuBtn\ntap lobbyBtn\nuntil screen MainScene");
  ASSERT_EQ(looped("777_ReelSpin.mp3").size(), 1U);
  EXPECT_GE(looped("777_ReelSpin.mp3").front().to, 0);
}

TEST_F(SlotMatch, AFailedAutoSpinLeavesTheNextSpinByHandAlone) {
  startAutoSpin();
  game.line().fail("bet");
  untilRolling();
  untilStill();
  EXPECT_FALSE(game.isShown("winNum"));
  // A failed spin ends on the last reel's stop, with no win sound after it.
  EXPECT_EQ(sounds().back(), "777_Stop_05.mp3");
  EXPECT_EQ(sent("bet"), 1u);

  script("tap autoBtn\nwait 1\ntap spinBtn");
  // The match time runs out during the spin by hand. The state must still be ByHand after that:
  // neither the failed spin's leftovers nor the clock may cut it short.
  leaveOnly(0.5);
  game.wait(1.5);
  EXPECT_EQ(match().state(), State::ByHand);
  EXPECT_FALSE(game.find("MatchOverBox"));
}

TEST_F(SlotMatch, ThePollFillsTheTiersTheCardsAndTheClock) {
  rewriteNext<GetBetRateInfo>([this](GetBetRateInfo::Reply& reply) {
    reply.info.jackpot = {{.id = 1, .items = {{{.id = 100002, .num = 5}}}}, {.id = 4, .chips = 1234}};
    // The player sits at place 3, and that seat's time sets the clock. The others are shown
    // without a gap for the player: place 1 stays 1, while 4 and 5 move to 3 and 4. Eve at 5 is
    // therefore seatName4, and the empty places 2 and 4 are seatUser2 and seatUser3.
    reply.info.seats = {{.no = 3, .user = {.id = user().id}, .matchTime = 150'000},
                        {.no = 1, .user = {.id = "a", .name = "Ann", .pic = 99}},
                        {.no = 5, .user = {.id = "e", .name = "Eve"}}};
  });
  untilPolled();
  script("expect itemNum 5\nexpect megaLabel 0\nexpect miniLabel 1,234\nexpect timeTxt 02:30");
  script("expect seatName1 Ann\nexpect seatName4 Eve");
  EXPECT_EQ(game.picture("itemIcon"), "item_icon_2002.png");
  // Picture 99 does not exist, so a stock one is shown instead.
  EXPECT_THAT(game.picture("seatIcon1"), testing::EndsWith("1-16.png"));
  for (const char* name : {"colossalLabel", "chipsIcon", "seatUser2", "seatUser3"})
    EXPECT_FALSE(game.isShown(name)) << name;
  // 150 of 300 seconds.
  EXPECT_NEAR(timeBar(), 50, 0.1);

  // A maximum of 0 must give an empty bar rather than a division by zero.
  game.line().patch("getBetRateInfo", R"({"info": {"matchTimeMax": 0}})");
  untilPolled();
  EXPECT_EQ(timeBar(), 0);
  // The first tier goes back from its item to chips when the next poll no longer brings one.
  EXPECT_TRUE(game.isShown("colossalLabel"));
  EXPECT_FALSE(game.isShown("itemNum"));
}

TEST_F(SlotMatch, TheMenuLeavesWithoutAWordAndTheMatchRunsOn) {
  script("tap menuBtn\ntap viewBtn");
  EXPECT_THAT(game.picture("pageImg1"), testing::EndsWith("solt_match_help_1.jpg"));
  script("tap HelpBox/returnBtn\ntap menuBtn\ntap soundsBtn");
  EXPECT_FALSE(game.app().audio().isMusicOpen());
  script("tap lobbyBtn\nuntil screen MainScene\nwait 1");
  // Leaving by the menu does not tell the server, which keeps the match and its clock running.
  EXPECT_EQ(sent("exitGame"), 0u);

  game.skip(60);
  tapTile();
  EXPECT_EQ(user().chips, chipsInLobby_ - kEntry);
  // 300 s less the skipped 60 and the few spent on the way is just under four minutes. The single
  // entry above shows that the same match was resumed.
  EXPECT_THAT(game.text("timeTxt"), testing::StartsWith("03:5"));
}

TEST_F(SlotMatch, AnImpatientPlayerReachesTheEndOverAFaultyLine) {
  // Seeded by default, so each run meets the same faults and presses.
  std::minstd_rand dice;
  game.line().meddle([&dice](std::string_view, drive::Line::Fate& fate) {
    fate.requestLost = dice() % 6 == 0;
    fate.replyLost = dice() % 6 == 0;
    if (dice() % 4 == 0) fate.delay = static_cast<double>(dice() % 50) / 10;
  });
  const double began = game.now();
  while (!game.find("MatchOverBox")) {
    ASSERT_LT(game.now() - began, kMatchSeconds + 30);
    if (game.find("JackpotBox")) game.tap("JackpotBox/returnBtn");
    // Presses a point instead of the named button, because a tap by name would throw whenever a
    // box covers it. Holds last up to 1.2 s and pauses up to 3.9 s.
    game.press({850, 34});
    game.wait(static_cast<double>(dice() % 13) / 10);
    game.release();
    game.wait(static_cast<double>(dice() % 40) / 10);
  }
  // With the line restored, a last poll can bring the client's balance level with the server's.
  game.line().meddle({});
  game.wait(10);
  EXPECT_GT(sent("bet"), 20u);
  // Each bet sent belongs to exactly one spin that ran to its last reel, whether or not it was
  // answered.
  EXPECT_EQ(heard("777_Stop_05.mp3"), static_cast<long>(sent("bet")));
  EXPECT_EQ(game.text("chipsLabel"), ex::getMoneyStr1(serverPlayer().chips));
  for (const Span& rattle : looped("777_ReelSpin.mp3")) EXPECT_GE(rattle.to, 0);
}

}  // namespace
}  // namespace app::solt1
