/*
 * Checks the chips paid for visiting the fan page and for sharing, and the advice about them that
 * a player gets on entering. Amounts and waits are read from the server's own offer, so the tests
 * do not repeat them.
 */
#include "protocol/Social.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

class FanPageAndShare : public ServerFixture {
protected:
  // Returns what the claim added to the chips. A claim made too early still gets an ok reply and
  // adds 0.
  Amount claim(SocialReward reward) {
    const Amount before = player().chips;
    const auto reply = call<GetFacebookInfo>({{}, reward});
    EXPECT_TRUE(reply.ok());
    return reply.info->chips - before;
  }

  SocialRewardInfo onOffer() { return call<FacebookInfo>().facebook; }

  bool isAdvisedAfter(std::chrono::minutes time) {
    wait(time);
    return enter(me).pushFB == 1;
  }
};

TEST_F(FanPageAndShare, TheFanPagePaysOnceAndAShareAfterEachWait) {
  const SocialRewardInfo offered = onOffer();
  EXPECT_EQ(claim(SocialReward::FanPage), offered.fanpage);
  EXPECT_EQ(claim(SocialReward::Share), offered.shareGoods);
  restart();
  EXPECT_EQ(onOffer().fanpage, 0);
  // One millisecond before the share is due again, to pin down the exact edge of the wait.
  wait(std::chrono::milliseconds{onOffer().shareTime - 1});
  EXPECT_EQ(claim(SocialReward::Share), 0);
  wait(1ms);
  EXPECT_EQ(claim(SocialReward::Share), offered.shareGoods);
  EXPECT_EQ(claim(SocialReward::FanPage), 0);
  EXPECT_FALSE(call<GetFacebookInfo>({{}, SocialReward{3}}).ok());
  EXPECT_FALSE(isAdvisedAfter(48h));
}

TEST_F(FanPageAndShare, AClaimLeavesTheNewsForAReplyThatIsRead) {
  editPlayer([](Player& player) { player.news.vipLevelUp = true; });
  claim(SocialReward::Share);
  EXPECT_EQ(call<GetLobbyInfo>().user->vipLvUp, 1);
}

TEST_F(FanPageAndShare, TheAdviceSparesNewcomersAndHeedsTheAnswer) {
  EXPECT_FALSE(isAdvisedAfter(14min));
  // Times add up over the calls, so this is the fifteenth minute.
  EXPECT_TRUE(isAdvisedAfter(1min));
  call<PushAdvice>({{}, AdviceAnswer::RemindLater});
  EXPECT_FALSE(isAdvisedAfter(23h));
  // A day after the answer, 23 hours and one more.
  EXPECT_TRUE(isAdvisedAfter(1h));
  call<PushAdvice>({{}, AdviceAnswer::NoThanks});
  EXPECT_FALSE(isAdvisedAfter(48h));
  // The reward is still unclaimed, so it was the answer that stopped the advice.
  EXPECT_GT(onOffer().fanpage, 0);
}

}  // namespace
}  // namespace server
