/*
 * Answers the advice box in each of its ways and checks the reward, the request and the host's
 * call, then fills the box of received rewards directly. The advice tests run in the lobby on
 * either host, while the rewards box needs only the login screen.
 */
#include "app/daily/DailyTest.h"
#include "app/views/daily/PushAdvice.h"
#include "app/views/daily/RewardsBox.h"

namespace app {
namespace {

using protocol::AdviceAnswer;

class Advice : public support::DailyTest {
protected:
  void SetUp() override { enterLobby(); }

  void advise() {
    open<PushAdvice>();
    game.wait(0.2);
  }
};

TEST_P(Advice, TheVisitPaysOnceAndTheBoxWaitsForThat) {
  const Amount chips = user().chips;
  advise();
  EXPECT_TRUE(game.isShown("facebook_item_1067_1"));
  // The first visit opens the page but its request fails, so the box stays for a second try. Only
  // the try that succeeds is paid and counted.
  game.line().fail("getFacebookInfo");
  tap("contactBtn");
  EXPECT_EQ(lastHostArgs("openURL"), Texts{game.app().settings().mFanPageUrl});
  tap("contactBtn");
  EXPECT_EQ(lastRequest<protocol::GetFacebookInfo>().state, AdviceAnswer::Visit);
  EXPECT_FALSE(game.find("PushAdvice"));
  expectChips(chips + 30'000);
  expectUses("contact us", 1);

  advise();
  // The reward has been taken, so its picture is no longer offered.
  EXPECT_FALSE(game.isShown("facebook_item_1067_1"));
}

TEST_P(Advice, TheOtherAnswersCloseItAtOnce) {
  for (const auto& [button, answer] :
       {std::pair{"remaindBtn", AdviceAnswer::RemindLater}, {"thanksBtn", AdviceAnswer::NoThanks}}) {
    advise();
    // The plain tap does not wait for replies, so the box has to close without one.
    game.tap(button);
    EXPECT_FALSE(game.find("PushAdvice"));
    EXPECT_EQ(lastRequest<protocol::PushAdvice>().state, answer);
  }
}

INSTANTIATE_TEST_SUITE_P(On, Advice, testing::Bool(), Advice::hostName);

using ReceivedRewards = support::GameTest;

TEST_F(ReceivedRewards, TheLastListIsShownEvenWithUnknownItems) {
  game.untilShown("touristBtn");
  auto& box = open<RewardsBox>();
  box.setRewards({{protocol::kChipsItem, 1}, {protocol::kChipsItem, 2}, {protocol::kChipsItem, 3}});
  // The second list replaces the first, leaving 2 items and not 5. Item 7 is unknown and gets its
  // number without a picture.
  box.setRewards({{protocol::kDiamondItem, 11'000'000}, {7, 999}});
  EXPECT_EQ(box.list("itemsLV").itemCount(), 2);
  script("expect itemsLV/@0/num *11,000,000\nexpect itemsLV/@1/num *999");
  EXPECT_EQ(game.picture("itemsLV/@0/item"), "item_icon_2002.png");
  EXPECT_EQ(game.picture("itemsLV/@1/item"), "");
  game.tap("RewardsBox/returnBtn");
  EXPECT_FALSE(game.find("RewardsBox"));
}

}  // namespace
}  // namespace app
