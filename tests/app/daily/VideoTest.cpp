/*
 * Plays the rewarded-video offer through scripted taps, from the offer's button to the chips it
 * pays, with every case run for both values of a bool parameter. Expectations branch on onPhone():
 * off the phone the button is there at once, on it the tests have to wait. Helpers wait for the
 * button first, so one script serves both hosts.
 */
#include "app/daily/DailyTest.h"

namespace app {
namespace {

class Video : public support::DailyTest {
protected:
  void SetUp() override { enterLobby(); }

  void openOffer() { script("until watchingBtn\ntap watchingBtn"); }
};

TEST_P(Video, ItsRewardIsCollectedAfterWatching) {
  const Amount chips = user().chips;
  EXPECT_EQ(game.isShown("watchingBtn"), !onPhone());
  openOffer();
  script("expect watchingNum 10000\ntap watchingGiftsBtn");
  EXPECT_FALSE(game.isShown("watchingLayout"));

  openOffer();
  game.tap("watchingAccetpBtn");
  EXPECT_EQ(game.isShown("tipswa"), onPhone());
  script("until watchCollect\nexpect watchingNum2 10000");
  // The request must wait for the tap on the collect button; having watched the video is not
  // enough to send it.
  EXPECT_EQ(sent("Watching"), 0);
  tap("watchCollect");
  EXPECT_FALSE(game.isShown("watchingLayout"));
  // The balance was read before the first opening, so a rise of exactly 10'000 also proves that
  // leaving by watchingGiftsBtn paid nothing.
  expectChips(chips + 10'000);
  expectUses("Video", onPhone() ? 1 : 0);

  // A phone needs a while to load the next one.
  EXPECT_EQ(game.isShown("watchingBtn"), !onPhone());
  openOffer();
  EXPECT_TRUE(game.isShown("tipswa"));
}

TEST_P(Video, ItIsOfferedInTheRoomsToo) {
  for (const auto& [gameId, room] : {std::pair{3, screen::kSlots}, {1014, screen::kRoulette}}) {
    // Read anew in each round, because the reward of the round before has already raised the
    // server's balance.
    const Amount chips = serverPlayer().chips;
    joinGame(gameId, room);
    openOffer();
    script("tap watchingAccetpBtn\nuntil watchCollect");
    tap("watchCollect");
    EXPECT_EQ(user().chips, chips + 10'000) << room;

    game.restart();
    enterLobby();
  }
}

TEST_P(Video, ItsButtonMakesWayForEachScreensMenu) {
  const auto expectToMakeWay = [this](std::string_view menuButton) {
    game.untilShown("watchingBtn");
    tap(menuButton);
    EXPECT_FALSE(game.isShown("watchingBtn")) << menuButton;
    // A tap beside the menu closes it, and the button has to come back with no new offer.
    script("tap 300 300\nwait 0.1");
    EXPECT_TRUE(game.isShown("watchingBtn")) << menuButton;
  };
  expectToMakeWay("setingBtn");
  for (const auto& [gameId, room] : {std::pair{3, screen::kSlots}, {1014, screen::kRoulette}}) {
    game.restart();
    enterLobby();
    joinGame(gameId, room);
    expectToMakeWay(gameId == 3 ? "seting" : "menuBtn");
  }
}

TEST_P(Video, TheHostMayAnswerAfterTheWidgetHasGone) {
  game.app().run(screen::kLogin);
  game.untilScreen(screen::kLogin);
  game.frame();
  game.callHostEntry(entry::kVideoAvailable);
  EXPECT_TRUE(netData().mWatching);
  game.callHostEntry(entry::kVideoUnavailable);
  EXPECT_FALSE(netData().mWatching);
  game.callHostEntry(entry::kVideoWatched);
  // The use is counted by the host's call itself, with no lobby or room on screen to receive it.
  expectUses("Video", 1);
}

INSTANTIATE_TEST_SUITE_P(On, Video, testing::Bool(), Video::hostName);

}  // namespace
}  // namespace app
