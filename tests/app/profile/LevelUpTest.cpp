#include "app/views/profile/UnLock.h"
#include "support/GameTest.h"

namespace app {
namespace {

using testing::Contains;
using testing::EndsWith;

class LevelUp : public support::GameTest {
protected:
  explicit LevelUp(bool phone = true) : GameTest({.phone = phone}) { enterLobby(); }

  void reachLevel(int level, std::vector<int> unlocked = {}) {
    user().lv = level;
    user().lvUpRewards = {{protocol::kChipsItem, 23'000}, {protocol::kDiamondItem, 10}};
    user().lock = std::move(unlocked);
    game.wait(0.05);
  }
};

TEST_F(LevelUp, BoxesComeOneAtATimeAndRememberWhetherToShare) {
  reachLevel(7);
  script("expect LevelUpBox/lvTxt 7\nexpect itemNum1 23000");
  EXPECT_FALSE(game.isShown("lvitem2"));

  reachLevel(8, {2, 3});
  script("expect LevelUpBox/lvTxt 7\ntap shareBtn\ntap LevelUpBox/returnBtn\nwait 0.05");
  script("expect LevelUpBox/lvTxt 8");
  EXPECT_FALSE(game.isShown("LevelUpBox/share"));
  script("tap shareBtn\ntap LevelUpBox/returnBtn");
  EXPECT_THAT(hostCalls(), Contains("faceBookInfo").Times(1));
}

TEST_F(LevelUp, ThePagerShowsAnArrowOnlyTowardsAnotherGame) {
  const auto arrows = [this] { return std::pair(game.isShown("curpageBtn"), game.isShown("nextpageBtn")); };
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
