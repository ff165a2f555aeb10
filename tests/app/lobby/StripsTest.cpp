/*
 * Checks the lobby's strips of player data, mail, free chips and settings against what polls and
 * collections bring. nextPoll() changes one lobby reply and returns when the data is on screen, so
 * expectations can follow it directly. Values from the server are also given missing, negative or
 * too large, and the strips must stay within their ranges.
 */
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"
#include "engine/scene/Stage.h"
#include "support/GameTest.h"

namespace app::lobby {
namespace {

using testing::Contains;
using testing::ElementsAre;

class LobbyStrips : public support::GameTest {
protected:
  void SetUp() override { enterLobby(); }

  void nextPoll(std::string_view patch = "{}") {
    game.line().patch("getLobbyInfo", patch);
    // Needed before the wait, or a lobby request from an earlier poll would end it at once.
    forget();
    // Waits for the replies too, not just for the request; the frame after it lets the view show
    // them.
    game.until([this] { return sent("getLobbyInfo") > 0 && game.line().isIdle(); }, "the next poll");
    game.frame();
  }
  float percent(std::string_view bar) { return dynamic_cast<engine::LoadingBar&>(game.node(bar)).percent(); }
};

TEST_F(LobbyStrips, APollRefreshesAllButTheChips) {
  script("wait 1.1\nexpect chipsTxt 200,000\nexpect mailNum 1");
  EXPECT_FALSE(game.isShown("FBRequestBtn"));

  script("patch getNetMailNum {\"num\": 0}\npatch getFBRequestNum {\"num\": 12}");
  // The gift's 61500 ms are 61.5 s, shown rounded up as 01:02, and 30 of 120 points fill 25
  // percent of the bar. The 5 chips must not reach the balance, which is checked again at the end.
  nextPoll(R"({"giftReward": 61500, "task": 1,
               "user": {"chips": 5, "lv": 7, "vipLv": 3, "pic": 17, "exp": 30, "expMax": 120}})");
  EXPECT_THAT(requests(), ElementsAre("getNetMailNum", "getFBRequestNum", "getLobbyInfo"));
  script(
      "expect lvTxt 7\nexpect viplv 3\nexpect expText 30/120\nexpect pushTime 01:02\nexpect FBRequestNum 9+");
  EXPECT_EQ(percent("expBar"), 25);
  // Picture files are numbered one below the server's value: 17 gives 1-16.
  EXPECT_EQ(game.picture("head"), "gres/pic/1-16.png");
  EXPECT_FALSE(game.isShown("mailTips"));
  script("until taskInshow\nwait 1\nexpect chipsTxt 200,000");
}

TEST_F(LobbyStrips, APollWithHolesDoesNoHarm) {
  // expMax is 0, which leaves nothing to divide by, so the bar reads 0. The 99 collections stop at
  // a full bar, the negative time shows as zero, and picture -3 falls back to the first one.
  nextPoll(
      R"({"mrInfo": null, "minReward": 5000, "giftReward": -1, "recommendGames": [{"id": 1, "playID": 1}],
               "user": {"pic": -3, "expMax": 0, "minRewardTimes": 99}})");
  script("expect collecttGoods 0\nexpect pushTime 00:00");
  EXPECT_EQ(percent("expBar"), 0);
  EXPECT_EQ(percent("collecttBar"), 100);
  EXPECT_EQ(game.picture("head"), "gres/pic/1-1.png");
  EXPECT_EQ(catalog::flag(game.app(), "ZZ"), "gres/flags/UN.png");
}

TEST_F(LobbyStrips, FreeChipsAreCollectedAndThenWaitedFor) {
  script("wait 1.1\ntap collectBtn\nuntil CollectBox\ntap CollectBox/returnBtn\nuntil ChipsAni");
  EXPECT_THAT(sounds(), Contains("collect.mp3"));
  // The balance stays put while the chips are flying and has risen by 10,000 when they have
  // landed.
  script("wait 1.8\nexpect chipsTxt 200,000\nwait 2.6\nexpect chipsTxt 210,000");

  script("expect collecttGoods 20000\nexpect collectTime 09:56");
  EXPECT_FALSE(game.isShown("animationdown"));
  EXPECT_TRUE(game.isShown("collectPar1"));
  EXPECT_FALSE(game.isShown("collectPar2"));
  // The fifth collection is the chest, so one collection fills a fifth of the bar.
  EXPECT_EQ(percent("collecttBar"), 20);
  script("tap collectToShopBtn\nuntil ShopBox");
}

TEST_F(LobbyStrips, TheFifthCollectionIsAChestOnceItIsReady) {
  // Four collections are done and the next is ready in 1000 ms. Until then the chest is hidden and
  // its button cannot be reached, hence the exception; the wait of 1.1 s passes that point.
  nextPoll(R"({"minReward": 1000, "user": {"minRewardTimes": 4}})");
  EXPECT_FALSE(game.isShown("box"));
  EXPECT_THROW(game.reach("boxBtn"), std::runtime_error);
  script("wait 1.1\nuntil box\ntap boxBtn\nuntil CollectBox");
}

TEST_F(LobbyStrips, ACollectionThatCameTooEarlyOnlySetsTheClock) {
  // A reply without a user means that nothing was paid. Its 90000 ms still set the clock to 01:30,
  // with neither sound nor flying chips.
  game.line().patch("getMinReward", R"({"user": null, "minReward": 90000})");
  forget();
  netData().sendGetMinReward();
  script("wait 0.2\nexpect collectTime 01:30");
  EXPECT_THAT(sounds(), ElementsAre());
  EXPECT_FALSE(game.isShown("ChipsAni"));
}

TEST_F(LobbyStrips, TheMenuSwitchesSoundShowsTheContactCardAndQuits) {
  game.tap("setingBtn");
  // Drops the sound of opening the menu, so that the lists below hold just what the switch causes.
  forget();
  game.tap("soundsBtn");
  EXPECT_EQ(game.node("soud_boll").position().x, 143);
  EXPECT_TRUE(game.node("soud_red").isDrawnAfter(game.node("soud_green")));
  // Switching off is silent, its own click included; switching on starts the music and then plays
  // the click.
  EXPECT_THAT(sounds(), ElementsAre());
  game.tap("soundsBtn");
  EXPECT_EQ(game.node("soud_boll").position().x, 173);
  EXPECT_THAT(sounds(), ElementsAre("main_back.mp3", "common_sound.mp3"));

  // The tap beside the card closes the whole menu and must not reach a game tile behind it. Opened
  // again, the menu starts without the card.
  script("tap contactusBtn\nuntil contactimg\ntap 200 300\nuntil gone menuBack\ntap setingBtn");
  EXPECT_EQ(sent("jointGame"), 0U);
  EXPECT_FALSE(game.isShown("contactimg"));
  game.tap("exitBtn");
  EXPECT_TRUE(game.stage().hasEnded());
}

}  // namespace
}  // namespace app::lobby
