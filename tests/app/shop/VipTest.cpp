/*
 * Checks the VIP pages, the level-up celebration and the exchange of diamonds for VIP experience,
 * all from the lobby. Levels are set on the server and reach the client with a poll, so a test
 * that reads them on the client waits for that first.
 */
#include "app/views/shop/ShopVIPExp.h"
#include "app/views/shop/VIPLevelUp.h"
#include "engine/Nodes.h"
#include "support/GameTest.h"

namespace app {
namespace {

using testing::Contains;

class Vip : public support::GameTest {
protected:
  Vip() { enterLobby(); }

  void openExchange() {
    open<ShopVIPExp>();
    // Waits for the fifth row, the furthest one that a test presses.
    script("until goodsLV/@4\nwait 0.1");
  }
};

TEST_F(Vip, ThePagerOpensOnThePlayersLevelAndStopsAtItsEnd) {
  editPlayer([](server::Player& player) { player.vipLevel = 4, player.vipExp = 1000; });
  game.until([this] { return user().vipLv == 4; }, "the next poll");
  script(R"(tap shopBtn
            until cell1
            tap vipInfoBtn
            wait 1
            expect vipinfoExp 1000/6000
            expect vipinfo_exp 5000
            expect pageview/@1/chipsmultiplier 1.25
            expect pageview/@1/chipsmore Get 25 % more Chips
            expect pageview/@4/bouns 50000)");
  const auto& pager = dynamic_cast<engine::PageView&>(game.node("VIPInfo/pageview"));
  EXPECT_TRUE(pager.isShown());
  // Pages count from 0, so level 4 is page 3, and @1 above is level 2 with its 25 % bonus.
  EXPECT_EQ(pager.currentPage(), 3);
  // Page 3 goes to 4, stays there on the second press and comes back to 3. Without the stop at the
  // end it would come back to 4.
  script("tap nextpageBtn\ntap nextpageBtn\ntap curpageBtn");
  EXPECT_EQ(pager.currentPage(), 3);
  script("tap vipclose\nuntil gone VIPInfo");
}

TEST_F(Vip, TheCelebrationPlaysOnceAndLetsTouchesThrough) {
  game.line().patch("getLobbyInfo", R"({"user": {"vipLvUp": 2}})");
  // Pressing shopBtn while the celebration runs shows that it does not block touches.
  script("until VIPLevelUp\ntap shopBtn\nwait 1.2");
  EXPECT_THAT(sounds(), Contains("VIPLVup.mp3").Times(1));
  EXPECT_FALSE(game.isShown("VIPLevelUp"));
  // The client clears the mark itself, or the celebration could play again.
  EXPECT_EQ(user().vipLvUp, 0);
}

TEST_F(Vip, DiamondsBuyExperienceUntilTheyRunOutAndTheRefusalLeadsToTheShop) {
  openExchange();
  // The player starts with 20 diamonds; this row costs 10, which leaves too few for the last row.
  script("expect goodsLV/@1/per +55\ntap goodsLV/@1/buyBtn\nwait 0.2\nexpect diamondTxt 10");
  EXPECT_THAT(sounds(), Contains("hq.mp3"));
  EXPECT_EQ(user().vipExp, 55);

  script("tap goodsLV/@4/buyBtn\nuntil cueBack\ntap getchipsBtn\nuntil cell1");
  EXPECT_FALSE(game.find("ShopVIPExp"));
  script("tap ShopBox/returnBtn\nuntil gone ShopBox");
}

TEST_F(Vip, TheHighestLevelHasItsOwnRefusal) {
  editPlayer([](server::Player& player) { player.vipLevel = 5, player.vipExp = 15'000; });
  openExchange();
  script("tap goodsLV/@0/buyBtn\nuntil maxlv");
  EXPECT_FALSE(game.isShown("cueBack"));
  // The balance is still 20: a refused exchange costs nothing.
  script("tap okBtn1\nexpect diamondTxt 20\ntap ShopVIPExp/returnBtn\nuntil gone ShopVIPExp");
}

}  // namespace
}  // namespace app
