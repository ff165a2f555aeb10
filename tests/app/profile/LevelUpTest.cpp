/*
 * Plays up to a new level and checks the box that announces it, then the pager of unlocked games.
 * The first test has the server raise the level through a staged spin, on either host; the others
 * write the level or the unlock list straight into the client's user and let the views react.
 * Steps build on one another, since the box and the user's lists carry over between them.
 */
#include "app/views/Screens.h"
#include "app/views/profile/UnLock.h"
#include "server/slots/Staging.h"
#include "support/OnEitherHost.h"

namespace app {
namespace {

using testing::Contains;
using testing::EndsWith;

class LevelUp : public support::GameTest {
protected:
  explicit LevelUp(drive::Options options = {}) : GameTest(std::move(options)) { enterLobby(); }

  // No server takes part: the box is driven by what stands in the user, and the short wait lets
  // frames run so that it can open. Without unlocked ids the box shows no lvitem2.
  void reachLevel(int level, std::vector<int> unlocked = {}) {
    user().lv = level;
    user().lvUpRewards = {{protocol::kChipsItem, 23'000}, {protocol::kDiamondItem, 10}};
    user().lock = std::move(unlocked);
    game.wait(0.05);
  }
};

class LevelUpOnEitherHost : public support::OnEitherHost<LevelUp> {
protected:
  void spinAndLose() {
    game.wait(1.1);
    // Staged before the tap, so that the spin finds the loss waiting for it.
    server::slots::stageSpin(game.server(), netData().mAccount, netData().mGameID,
                             server::slots::Outcome::Loss);
    game.tap("spinBtn");
  }
};

INSTANTIATE_TEST_SUITE_P(, LevelUpOnEitherHost, testing::Bool(), LevelUpOnEitherHost::hostName);

TEST_P(LevelUpOnEitherHost, ASpinRaisesTheLevelAndTheUnlockedGameCanBePlayed) {
  editPlayer([](server::Player& player) { player.exp = 145; });
  game.tap("#1/itemBack");
  game.untilScreen(screen::kSlots);
  spinAndLose();
  script("until LevelUpBox\nexpect LevelUpBox/lvTxt 2\nexpect itemNum2 10000");
  EXPECT_THAT(game.picture("LevelUpBox/item3"), EndsWith("boxInfo_item_1005.png"));
  script("tap LevelUpBox/returnBtn\nwait 1");
  EXPECT_EQ(sent("getFacebookInfo"), onPhone() ? 1 : 0);

  script("tap headIcon\nexpect lvTxt0 2\ntap InfoBox/returnBtn");
  netData().mGiftsNum = 0;  // So that the lobby opens no prompt of its own.
  script("patch entry {\"isSign\": 0}\ntap menuBtn\nuntil screen MainScene\nwait 0.5");
  script("tap rightPageBtn\nwait 0.6\ntap #5/itemBack");
  game.untilScreen(screen::kSlots);
  spinAndLose();
  game.wait(5);
  script("tap headIcon\nexpect Panel_12/allround 2\nexpect statisticeLV/@1/allround 1");

  const Amount chips = user().chips;
  game.restart();
  enterLobby();
  EXPECT_EQ(user().chips, chips);
  EXPECT_EQ(user().lv, 2);
  EXPECT_FALSE(game.isShown("LevelUpBox"));
}

TEST_F(LevelUp, BoxesComeOneAtATimeAndRememberWhetherToShare) {
  reachLevel(7);
  script("expect LevelUpBox/lvTxt 7\nexpect itemNum1 23000");
  EXPECT_FALSE(game.isShown("lvitem2"));

  // The second level arrives while the first box is open, so 7 stays until that box is closed.
  // Sharing, switched off there, is still off in the box for 8; the next tap switches it on again,
  // hence one call from two boxes.
  reachLevel(8, {2, 3});
  script("expect LevelUpBox/lvTxt 7\ntap shareBtn\ntap LevelUpBox/returnBtn\nwait 0.05");
  script("expect LevelUpBox/lvTxt 8");
  EXPECT_FALSE(game.isShown("LevelUpBox/share"));
  script("tap shareBtn\ntap LevelUpBox/returnBtn");
  EXPECT_THAT(hostCalls(), Contains("faceBookInfo").Times(1));
}

TEST_F(LevelUp, ThePagerShowsAnArrowOnlyTowardsAnotherGame) {
  const auto arrows = [this] { return std::pair(game.isShown("curpageBtn"), game.isShown("nextpageBtn")); };
  // Three ids make three pages: the first has only the arrow onward, the second both, the last
  // only the one back.
  user().lock = {2, 9999, 5};
  open<UnLock>();
  EXPECT_THAT(game.picture("UnLock/pageview/@0/game"), EndsWith("boxInfo_item_1002.png"));
  EXPECT_EQ(arrows(), std::pair(false, true));
  game.tap("nextpageBtn");
  EXPECT_EQ(arrows(), std::pair(true, true));
  game.wait(0.5);
  game.drag({600, 280}, {300, 280});
  EXPECT_EQ(arrows(), std::pair(true, false));
  game.tap("lockOkBtn");
  EXPECT_TRUE(user().lock.empty());

  open<UnLock>();
  EXPECT_EQ(arrows(), std::pair(false, false));
}

}  // namespace
}  // namespace app
