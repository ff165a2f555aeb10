/*
 * Watches videos up to the day's limit and checks the pay, the refusal after a restart and the
 * renewal.
 */
#include "protocol/Daily.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

using RewardedVideos = ServerFixture;

TEST_F(RewardedVideos, PayTheAnnouncedPriceUpToTheDaysLimit) {
  const auto entry = enter(me);
  // With a price of zero, the sums below would hold without any payment.
  ASSERT_GT(entry.deploy.watchingprice, 0);
  for (int video = 1; video <= 10; ++video) {
    EXPECT_EQ(call<Watching>().user->chips, entry.user->chips + video * entry.deploy.watchingprice);
  }
  restart();
  EXPECT_FALSE(call<Watching>().ok());
  wait(12h);
  EXPECT_TRUE(call<Watching>().ok());
}

}  // namespace
}  // namespace server
