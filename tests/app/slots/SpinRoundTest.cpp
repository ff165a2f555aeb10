/*
 * Plays spins on the slot screen against a server whose outcome is staged, and compares the
 * picture, the sounds, the round's state and the number of orders sent. The tests stage or spoil a
 * reply first, then tap, then wait for a named moment, because a change to a reply has to be in
 * place before the order goes out. Pairs of short waits around an expected moment pin down its
 * timing. Counts of orders and sounds add up through a test until forget() clears them.
 */
#include "app/gex/ex.h"
#include "app/slots/SlotTest.h"
#include "app/views/Screens.h"

namespace app::solt1 {
namespace {

using protocol::slots::Bet;
using Spins = SlotTest;

TEST_F(Spins, ASpinTakesItsStakeAtOnceAndStopsFromLeftToRightOnTheResult) {
  enterRoom();
  const Amount before = user().chips;
  stage(Outcome::Loss);
  game.tap("spinBtn");
  // The stake is already off the shown chips while no bet has gone out, so this deduction is the
  // client's own and does not wait for the server.
  game.wait(1.9);
  EXPECT_EQ(game.text("chipsTxt"), ex::getMoneyStr1(before - stake()));
  EXPECT_EQ(sent("bet"), 0u);
  untilStopped();

  const auto result = lastReply<Bet>().result;
  for (int row = 0; row < protocol::slots::kRows; ++row) {
    for (int reel = 0; reel < protocol::slots::kReels; ++reel)
      EXPECT_EQ(cell(row, reel).picture(), ex::mapInfo(theme().element, result.at(row, reel))->icon_str);
  }
  const ThemeSounds& music = theme().music;
  std::vector<std::string> own = sounds();
  // The theme's other sound is taken out so that the rest can be compared as one exact sequence.
  std::erase(own, music.other);
  EXPECT_THAT(own, testing::ElementsAre(music.button, music.reelspin, music.stop1, music.stop2, music.stop3,
                                        music.stop4, music.stop5, music.win0));
  EXPECT_EQ(game.text("winNum"), "0");
  EXPECT_FALSE(game.isShown("theBoardTxt"));
  // The two waits place the return to idle between 1.4 and 1.6 seconds after the last reel's stop.
  game.wait(1.4);
  EXPECT_FALSE(isIdle());
  game.wait(0.2);
  EXPECT_TRUE(isIdle());
}

// However long the server takes, one loop, whether the spin is by hand or not.
TEST_F(Spins, TheReelsRattleUntilTheLastOfThemStops) {
  enterRoom();
  const ThemeSounds& music = theme().music;
  for (const double late : {0.0, 4.0, 7.5}) {
    SCOPED_TRACE(late);
    forget();
    game.line().delay("bet", late);
    spin(Outcome::Loss);
    expectRattleToTheLastStop(music.reelspin, music.stop5);
    untilIdle();
  }

  // Auto spins are not staged one by one, so every bet reply has its big win, cue and jackpot
  // cleared to keep celebrations out of the timing.
  game.line().always("bet", R"({"bigWin": 0, "cue": null, "jackpotl": null})");
  holdSpinButton();
  game.until([this] { return round().state() == State::Auto; }, "the pause");
  forget();
  game.line().delay("bet", 4);
  game.until([this] { return round().isRolling(); }, "an auto spin");
  untilStopped();
  expectRattleToTheLastStop(music.reelspin, music.stop5);
  EXPECT_EQ(looped(music.reelspin).size(), 1U);
}

// With the effects off as the reels started there is no rattle to run on; switched on, it comes at the next
// look.
TEST_F(Spins, ARattleThatCouldNotStartComesWithTheNextLook) {
  enterRoom();
  const ThemeSounds& music = theme().music;
  game.app().audio().setEffectOpen(false);
  game.line().delay("bet", 5);
  stage(Outcome::Loss);
  const double began = game.now();
  game.tap("spinBtn");
  game.wait(1);
  game.app().audio().setEffectOpen(true);
  untilStopped();
  const std::vector<Span> spans = looped(music.reelspin);
  ASSERT_EQ(spans.size(), 1U);
  // The loop is expected one effecttime after the tap, not at the moment the effects were switched
  // back on.
  EXPECT_NEAR(spans.front().from - began, theme().effecttime, 0.05);
  EXPECT_DOUBLE_EQ(spans.front().to, lastHeard(music.stop5));
}

TEST_F(Spins, AStakeAboveTheChipsOpensTheShopAndEndsAutoSpin) {
  enterRoom();
  // Enough for two lost spins and one chip short of a third: 3 * stake - 1 falls to 2 * stake - 1,
  // then to stake - 1.
  editPlayer([this](server::Player& player) { player.chips = 3 * stake() - 1; });
  untilPolled();
  for (int round = 0; round < 2; ++round) {
    stage(Outcome::Loss);
    // Only the first bet comes from the button; the second has to come from auto spin itself.
    if (round == 0) holdSpinButton();
    game.until([&] { return sent("bet") > static_cast<std::size_t>(round); }, "the next bet");
    game.wait(0.1);
  }
  game.untilShown("ShopBox");
  EXPECT_TRUE(game.isShown("spinBtn"));
  game.tap("ShopBox/returnBtn");
  game.tap("spinBtn");
  EXPECT_TRUE(game.isShown("ShopBox"));
  game.wait(1);
  game.tap("ShopBox/returnBtn");

  editPlayer([this](server::Player& player) { player.chips = stake(); });
  untilPolled();
  spin(Outcome::Loss);
  // Two bets before the shop and this one make three, so the tap that reopened the shop sent none.
  // A stake equal to all the chips is accepted and leaves 0.
  EXPECT_EQ(sent("bet"), 3u);
  EXPECT_EQ(user().chips, 0);
}

TEST_F(Spins, HoldingTheButtonSpinsOnUntilItIsStopped) {
  enterRoom();
  game.line().always("bet", R"({"bigWin": 0, "cue": null, "jackpotl": null})");
  holdSpinButton();
  EXPECT_EQ(round().state(), State::ByHand);
  EXPECT_TRUE(game.isShown("autoBtn"));
  // Waiting for a result first matters on the second call: the state may still be Auto from the
  // pause before, and that would end the wait at once.
  const auto nextPause = [this] {
    game.until([this] { return round().state() == State::ResultIn; }, "a result");
    game.until([this] { return round().state() == State::Auto; }, "the pause");
  };
  nextPause();
  // The next bet is due between 3.9 and 4.1 seconds into the pause.
  game.wait(3.9);
  EXPECT_EQ(sent("bet"), 1u);
  game.wait(0.2);
  EXPECT_EQ(sent("bet"), 2u);

  nextPause();
  // Six seconds outlast that pause, so an auto spin that had not been stopped would show as a
  // third bet. The state stays Auto, and a spin by hand must still start from it.
  game.tap("autoBtn");
  game.wait(6);
  EXPECT_EQ(sent("bet"), 2u);
  EXPECT_EQ(round().state(), State::Auto);
  spin(Outcome::Loss);
  untilIdle();
}

TEST_F(Spins, ALostBetIsResentThreeTimesAndThenOnlyByThePlayer) {
  enterRoom();
  stage(Outcome::Loss);
  // Five failures cover the first bet, its three resends and the player's first retry. That retry
  // brings the question back without resends of its own, and the sixth bet gets through.
  game.line().fail("bet", 5);
  game.tap("spinBtn");
  game.untilShown("poorNetwork");
  EXPECT_EQ(sent("bet"), 4u);
  game.wait(4.5);
  // The rattle runs on, one loop, while the player is asked.
  const std::string rattle = theme().music.reelspin;
  ASSERT_EQ(looped(rattle).size(), 1U);
  // A negative end marks a loop that is still sounding.
  EXPECT_LT(looped(rattle).front().to, 0);
  game.tap("netgain");
  game.wait(0.2);
  EXPECT_TRUE(game.isShown("poorNetwork"));
  EXPECT_EQ(sent("bet"), 5u);
  game.tap("netgain");
  untilIdle();

  forget();
  // A reply with flag 1 is handled like a lost one: again four bets go out before the player is
  // asked.
  game.line().always("bet", R"({"flag": 1})");
  game.tap("spinBtn");
  game.untilShown("poorNetwork");
  EXPECT_EQ(sent("bet"), 4u);
  game.tap("netback");
  game.untilScreen(screen::kLobby);
  EXPECT_EQ(sent("exitGame"), 1u);
  // The reels that never stopped take their rattle along.
  EXPECT_GE(looped(rattle).back().to, 0);
}

TEST_F(Spins, AReplyThatNoBetWaitsForIsIgnored) {
  enterRoom();
  // The bet is sent past the round, which stays idle, so neither the good reply nor the later
  // failure has a spin to act on.
  room().sendBet(1, room().mGameBase.lines);
  game.wait(0.1);
  game.line().fail("bet");
  room().sendBet(1, room().mGameBase.lines);
  game.wait(0.1);
  EXPECT_TRUE(isIdle());
  EXPECT_EQ(sent("bet"), 2u);
}

TEST_F(Spins, APollThatTheBetOvertakesDoesNotBringTheOldChipsBack) {
  enterRoom();
  game.wait(1);
  game.line().delay("getBetRateInfo", 2);
  spin(Outcome::LineWin);
  untilIdle();
  EXPECT_EQ(game.text("chipsTxt"), ex::getMoneyStr1(serverPlayer().chips));
}

TEST_F(Spins, ChipsThatCameUnannouncedAreCountedBetweenRoundsButNeverDuringOne) {
  enterRoom();
  editPlayer([](server::Player& player) { player.chips = 77'000; });
  untilPolled();
  game.wait(1.1);
  EXPECT_EQ(game.text("chipsTxt"), "77,000");

  stage(Outcome::BigWin);
  game.tap("spinBtn");
  game.untilShown("#1889");
  untilPolled();
  game.wait(1.1);
  // The poll has come in by now, yet the shown chips must stay at 77,000 less the stake while the
  // win is on display.
  EXPECT_EQ(game.text("chipsTxt"), ex::getMoneyStr1(77'000 - stake()));
}

TEST_F(Spins, FreeSpinsThatAreLeftBehindLockNoOtherRoom) {
  enterRoom(game::kCandyTown);
  spin(Outcome::FreeSpins);
  game.until([this] { return room().mFreeAuto; }, "the free spins");
  game.tap("curRateBtn");
  EXPECT_FALSE(game.isShown("rateListBack"));
  game.tap("menuBtn");
  game.untilScreen(screen::kLobby);
  joinGame(game::kLuckySevens, screen::kSlots);
  game.tap("curRateBtn");
  EXPECT_TRUE(game.isShown("rateListBack"));
}

TEST_F(Spins, AJackpotOnTheLastFreeSpinStillEndsThem) {
  enterRoom(game::kCandyTown);
  spin(Outcome::FreeSpins);
  game.until([this] { return round().isRolling(); }, "a free spin");
  // The polls must agree that no free spins are left, or one of them could bring the count back
  // after the patched bet has ended it.
  game.line().always("getBetRateInfo", R"({"info": {"freeSpin": 0}})");
  game.line().patch("bet",
                    R"({"jackpotl": {"id": 1, "chips": 5}, "info": {"freeSpin": 0, "isfreeSpin": 0}})");
  game.untilShown("JackpotBox");
  untilIdle();
  EXPECT_FALSE(room().mFreeAuto);
  EXPECT_FALSE(game.isShown("freeSpinBtn"));
}

}  // namespace
}  // namespace app::solt1
