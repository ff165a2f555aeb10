/*
 * Opens the boxes that follow a slot spin, such as big wins, jackpots, scatter wins and free
 * spins, and checks what they show, when they close and that the room can spin afterwards. Most
 * journeys stage an outcome on the server, spin until the box shows and compare its figures with
 * the last bet's reply. Where only the box matters, a test opens it directly and sets the room's
 * game id by hand, which decides the theme.
 */
#include "app/gex/ex.h"
#include "app/popups/PopupTest.h"
#include "app/views/solt1/bonus/BigWin.h"
#include "app/views/solt1/bonus/JackpotBox.h"
#include "app/views/solt1/bonus/ScatteBonus.h"
#include "drive/Recorders.h"
#include "server/players/GameCatalog.h"

namespace app::solt1 {
namespace {

using protocol::slots::Bet;
using Popups = PopupTest;

TEST_F(Popups, ABigWinFliesInCountsUpAndWaitsForATap) {
  enterRoom(game::kSeaBed);
  spinTo(Outcome::BigWin, "big_win1");
  const Amount win = lastReply<Bet>().winNum;
  EXPECT_EQ(game.text("#1889/winNum"), ex::getMoneyStr1(win));
  EXPECT_EQ(game.picture("winItem1_4a"), theme().big_win + "4.png");
  EXPECT_TRUE(game.isShown("game1009"));
  EXPECT_FALSE(game.isShown("big_win2"));

  game.wait(0.1);
  // The full sum shows on opening, then the count starts from a twentieth: for a win of 10000 the
  // label reads as 500 does, and later as 10000 again.
  EXPECT_EQ(game.text("#1889/winNum"), ex::getMoneyStr1(win / 20));
  game.wait(5);
  EXPECT_EQ(game.text("#1889/winNum"), ex::getMoneyStr1(win));
  EXPECT_TRUE(game.isShown("big_win2"));
  EXPECT_FALSE(game.isShown("big_win1"));

  game.tap("layoutContrller");
  EXPECT_FALSE(game.find("#1889"));
  expectToSpinAgain();
}

TEST_F(Popups, ABigWinClosesItselfInAutoPlayAndDuringFreeSpins) {
  enterRoom(game::kCandyTown);
  for (const bool freeSpins : {false, true}) {
    // One condition at a time: the first round passes auto play to the box with free spins off,
    // the second the reverse. Either alone must close it between 2.9 and 3.1 seconds.
    room().mFreeAuto = freeSpins;
    open<BigWin>().initItemTexture(theme().big_win, theme().fntfile, !freeSpins, 8888);
    game.wait(2.9);
    EXPECT_TRUE(game.isShown("game10"));
    game.wait(0.2);
    EXPECT_FALSE(game.find("game10"));
    game.wait(2);
  }
}

TEST_F(Popups, EveryThemeNamesFireworksThatTheBigWinHas) {
  enterRoom(game::kLuckySevens);
  for (const int gameId : server::slotThemes()) {
    room().mGameID = gameId;
    BigWin& popup = open<BigWin>();
    popup.initItemTexture(theme().big_win, theme().fntfile, false, 8888);
    int shown = 0;
    // Each visible layer adds one, so the sum is 0 for a theme that names a missing layer and
    // above 1 if a layer of another theme stays on.
    for (const int layer : {1, 2, 3, 4, 5, 10, 1009})
      shown += popup.node("game" + std::to_string(layer)).isVisible();
    EXPECT_EQ(shown, 1) << gameId;
    popup.close();
    game.wait(0.1);
  }
}

TEST_F(Popups, AJackpotStaysUntilItIsCollected) {
  enterRoom(game::kLuckySevens);
  spinTo(Outcome::Jackpot, "#1869");
  // A tap beside the button and a long wait must both leave the box open.
  game.tap({100, 300});
  game.wait(10);
  EXPECT_EQ(game.text("#1869/num"), ex::getMoneyStr1(lastReply<Bet>().jackpotl.value().chips.value()));
  EXPECT_TRUE(game.isShown("#1869/jackpot_4"));

  game.tap("#1869/returnBtn");
  EXPECT_FALSE(game.find("#1869"));
  expectToSpinAgain();
}

TEST_F(Popups, AJackpotsBannerDependsOnTierAndTheme) {
  struct Case {
    int gameId, tier, banner;
  };
  enterLobby();
  // Banner 0 stands for none: the loop below runs from 1 to 4, so it matches nothing and all four
  // must be hidden. Game 1 shows the banner of its tier but none for tier 9, while game 1008 shows
  // banner 3 for tier 1 and banner 2 for tier 2.
  for (const Case& c :
       {Case{1, 1, 1}, {1, 4, 4}, {1, 9, 0}, {3, 1, 0}, {1009, 1, 0}, {1008, 1, 3}, {1008, 2, 2}}) {
    room().mGameID = c.gameId;
    auto& box = open<JackpotBox>();
    box.setJackpotType(c.tier);
    for (int banner = 1; banner <= 4; ++banner) {
      EXPECT_EQ(box.node("jackpot_" + std::to_string(banner)).isVisible(), banner == c.banner)
          << "game " << c.gameId << ", tier " << c.tier;
    }
    box.close();
  }
}

// The video button lies above the screen's popups, so it steps aside while one is open.
TEST_F(Popups, CoverTheVideoButtonUntilTheyClose) {
  struct Case {
    Outcome outcome;
    std::string_view popup;
    std::string_view close;
  };
  enterRoom(game::kJackpotFruits);
  for (const Case& c : {Case{Outcome::BigWin, "#1889", "layoutContrller"},
                        {Outcome::Jackpot, "#1869", "#1869/returnBtn"},
                        {Outcome::Scatter, "#1881", "#1881/chips"},
                        {Outcome::Loss, "#1006", "#1006/returnBtn"}}) {
    SCOPED_TRACE(c.popup);
    // A loss opens no box by itself; the level reward has to be with the player before the spin,
    // so that its box follows.
    if (c.outcome == Outcome::Loss)
      editPlayer([](server::Player& player) { player.news.levelRewards = {{protocol::kChipsItem, 500}}; });
    spinTo(c.outcome, c.popup);
    EXPECT_FALSE(game.isShown("watchingBtn"));
    EXPECT_THROW(game.tap("watchingBtn"), std::runtime_error);
    game.tap(c.close);
    untilIdle();
    game.wait(0.1);
    EXPECT_TRUE(game.isShown("watchingBtn"));
  }
}

// One box speaks at a time: the offer that the poll opens covers a popup, which comes back after it.
TEST_F(Popups, AnOfferThatComesDuringAPopupLeavesItUntilItCloses) {
  enterRoom(game::kLuckySevens);
  spinTo(Outcome::Jackpot, "#1869");
  // Asks the mixer anew at each call, as the jackpot's music must sound before the offer and be
  // stopped while the offer covers the box.
  const auto sounding = [this] { return game.mixer().unstopped(); };
  EXPECT_THAT(sounding(), testing::Contains(theme().music.jackpot));
  game.line().patch("getBetRateInfo", R"({"ispush": 1, "giftReward": 90000})");
  game.untilShown("#10055");
  EXPECT_FALSE(game.isShown("#1869"));
  EXPECT_THAT(sounding(), testing::Not(testing::Contains(theme().music.jackpot)));
  EXPECT_THROW(game.tap("#1869/returnBtn"), std::runtime_error);

  game.tap("closeGiftsBtn1");
  EXPECT_TRUE(game.isShown("#1869"));
  game.tap("#1869/returnBtn");
  expectToSpinAgain();
}

TEST_F(Popups, AScatterWinClosesOnATapOrInAutoPlayByItself) {
  enterRoom(game::kJackpotFruits);
  spinTo(Outcome::Scatter, "scatterImg");
  game.wait(7);
  EXPECT_EQ(game.picture("scatterImg"), theme().scatter_img);
  EXPECT_EQ(game.text("#1881/winNum"), ex::getMoneyStr1(lastReply<Bet>().info.scatter));
  game.tap("#1881/chips");
  EXPECT_FALSE(game.find("#1881"));

  // Opened directly with auto play on, so no tap follows: the box must go by itself between 2.9
  // and 3.1 seconds.
  open<ScatteBonus>().runOverAction(10, std::nullopt, true, theme());
  game.wait(2.9);
  EXPECT_TRUE(game.isShown("scatterImg"));
  game.wait(0.2);
  EXPECT_FALSE(game.find("scatterImg"));
  expectToSpinAgain();
}

TEST_F(Popups, TheHuntsJackpotIsRevealedAfterThePulseAndClosesOnlyByItsButton) {
  enterRoom(game::kMonsterLab);
  spinTo(Outcome::ScatterJackpot, "scatterImg");
  game.wait(4.6);
  EXPECT_FALSE(game.isShown("winBtn"));
  game.wait(2.8);
  EXPECT_EQ(game.text("winNumber"), ex::getMoneyStr1(lastReply<Bet>().jackpotl.value().chips.value()));

  // A tap on the background must do nothing. Had it closed the box, the next line would find no
  // button to tap.
  game.tap({20, 20});
  game.tap("winBtn");
  EXPECT_EQ(heard("cm.mp3"), 1);
  expectToSpinAgain();
}

TEST_F(Popups, ATapRevealsTheHuntsJackpotEarlyAndOnlyOnce) {
  enterRoom(game::kPyramidQuest);
  spinTo(Outcome::ScatterJackpot, "scatterImg");
  game.tap("#1881/chips");
  EXPECT_TRUE(game.isShown("winBtn2"));
  // Leaves time for the timed reveal, which the tap has forestalled: a second one would play the
  // sound twice.
  game.wait(6);
  EXPECT_EQ(heard("slot_pyramid_scatterboom.mp3"), 1);
  game.tap("winBtn2");
  expectToSpinAgain();
}

TEST_F(Popups, AScatterWithAJackpotCanBeClosedInAThemeThatHasNoPanelForIt) {
  enterRoom(game::kJackpotFruits);
  // Adds a jackpot to the staged scatter win, and has to be in place before the spin whose reply
  // it changes. The box must still close on a plain tap.
  game.line().patch("bet", R"({"jackpotl": {"id": 1, "chips": 5000}})");
  spinTo(Outcome::Scatter, "scatterImg");
  game.tap("#1881/chips");
  EXPECT_FALSE(game.find("#1881"));
  expectToSpinAgain();
}

TEST_F(Popups, FreeSpinsAreAnnouncedCountedDownAndEnd) {
  enterRoom(game::kCandyTown);
  EXPECT_FALSE(game.isShown("freeSpinBtn"));
  spinTo(Outcome::FreeSpins, "freelayout");
  const int won = lastReply<Bet>().info.isfreeSpin;
  EXPECT_EQ(game.text("onFreeSpinNum"), std::to_string(won));
  game.tap("freelayout");
  EXPECT_TRUE(room().mFreeAuto);

  // With 3 spins won the counter is awaited at 3, 2 and 1, and a bet at 2 and 1. A loss is staged
  // at every count, so that no free spin wins more of them and upsets the countdown.
  for (int left = won; left > 0; --left) {
    game.until([&] { return game.text("freeSpinNum") == std::to_string(left); }, "the next count");
    EXPECT_TRUE(game.isShown("freeSpinBtn"));
    forget();
    stage(Outcome::Loss);
    if (left < won) game.until([&] { return sent("bet") == 1; }, "the free spin's bet");
  }
  stage(Outcome::Loss);
  game.until([&] { return !room().mFreeAuto; }, "the end of the free spins");
  EXPECT_FALSE(game.isShown("freeSpinBtn"));
  expectToSpinAgain();
}

}  // namespace
}  // namespace app::solt1
