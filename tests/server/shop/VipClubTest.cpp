/*
 * Checks that each VIP level gives what its page states, and that diamonds can be exchanged for
 * VIP experience. The tests set level and diamonds directly and then compare the replies of
 * several requests with one another.
 */
#include "protocol/Daily.h"
#include "protocol/Shop.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;

using VipLevels = ServerFixture;
using State = GetBuyDiamondInfo::State;

TEST_F(VipLevels, EachGivesWhatItsPagePromises) {
  const auto pages = call<GetVipInfo>().info;
  ASSERT_EQ(pages.size(), 5U);
  // For each page the player is moved to its level, and the shop, lobby and sign-in replies must
  // then show the page's own numbers.
  for (const VipLevelInfo& page : pages) {
    editPlayer([&page](Player& player) { player.vipLevel = page.vipLV; });
    EXPECT_EQ(call<GetShopInfo>().info.at(0).vipsale, page.chipsmultiplier);
    // The page states the bonus twice, as a percentage and as a factor: 100 per cent more is a
    // factor of 2.
    EXPECT_EQ(1 + page.chipsmore / 100, page.chipsmultiplier);
    EXPECT_EQ(call<GetLobbyInfo>().mrInfo.vip, page.vipmultiplier);
    EXPECT_EQ(call<GetSignInfo>().info.vip, page.bouns);
  }
}

TEST_F(VipLevels, DiamondsBuyExperience) {
  const DiamondGoods goods = call<GetDiamondInfo>().info.at(0);
  const Amount diamonds = player().diamonds;
  const auto reply = call<GetBuyDiamondInfo>({{}, goods.id});
  EXPECT_EQ(reply.state, State::Made);
  EXPECT_EQ(reply.user->diamond, diamonds - goods.diamonds.num);
  EXPECT_EQ(reply.user->vipExp, goods.vipExp);
  // Goods that do not exist make the request fail, unlike the refusals in the next test.
  EXPECT_FALSE(call<GetBuyDiamondInfo>({{}, 77}).ok());
}

TEST_F(VipLevels, ARefusedExchangeIsAGoodReplyThatTakesNothing) {
  struct Case {
    int vipLevel;
    Amount diamonds;
    bool isMaxLevel;
  };
  // The first player has too few diamonds and the second is at the highest of the five levels.
  // Only the second may get the message `MaxLv`, and both keep their diamonds.
  for (const Case& given : {Case{1, 4, false}, Case{5, 500, true}}) {
    editPlayer([&given](Player& player) {
      player.vipLevel = given.vipLevel;
      player.diamonds = given.diamonds;
    });
    const auto reply = call<GetBuyDiamondInfo>({{}, 1});
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.state, State::Refused);
    EXPECT_EQ(reply.msg == "MaxLv", given.isMaxLevel);
    EXPECT_EQ(reply.user->diamond, given.diamonds);
    EXPECT_EQ(reply.user->vipExp, 0);
  }
}

}  // namespace
}  // namespace server
