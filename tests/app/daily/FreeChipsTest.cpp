/*
 * Collects the lobby's timed free chips on either host, and then looks at the flight of chips that
 * follows a collection. The collecting tests wait until the chips are ready, open the box by one
 * of two doors and compare the payment with the server. The flight is tested from the login
 * screen, once as a running effect and once as a bare layout posed at sampled frames.
 */
#include <fmt/core.h>

#include "app/animations/Samples.h"
#include "app/daily/DailyTest.h"
#include "app/views/daily/ChipsAni.h"

namespace app {
namespace {

class FreeChips : public support::DailyTest {
protected:
  static constexpr double kWaitSeconds = 600;

  void SetUp() override { enterLobby(); }

  // The chips are ready once the remaining time has fallen below zero. Tapping earlier would not
  // open the box.
  void openWhenReady(std::string_view door = "collectBtn") {
    game.until([this] { return netData().mMinRewardTime < 0; }, "the free chips");
    tap(door);
  }
};

TEST_P(FreeChips, FiveCollectionsGrowToTheChestAndTheCycleStartsAgain) {
  Amount chips = user().chips;
  // The number multiplies the payment, so the fifth brings 50,000. The sixth round falls back to
  // 10,000, which makes 160,000 for all six.
  for (const int number : {1, 2, 3, 4, 5, 1}) {
    SCOPED_TRACE(number);
    // The fifth collection is opened from the chest instead of the usual button.
    openWhenReady(number == 5 ? "boxBtn" : "collectBtn");
    script(
        fmt::format("expect CollectBox/chipsbonus 10000\nexpect mega {}\nexpect CollectBox/vip 1\n"
                    "expect CollectBox/chips {}",
                    number, 10'000 * number));
    tap("CollectBox/returnBtn");
    EXPECT_FALSE(game.find("CollectBox"));
    ASSERT_TRUE(game.find("ChipsAni"));
    expectChips(chips += 10'000 * number);
    // Skips the whole wait, so that the next round finds its chips ready.
    game.skip(kWaitSeconds);
  }
  expectUses("collect", 6);
}

TEST_P(FreeChips, AFailedCollectionCountsAndCanBeTriedAgain) {
  const Amount chips = user().chips;
  game.line().fail("getMinReward");
  openWhenReady();
  tap("CollectBox/returnBtn");
  EXPECT_FALSE(game.find("ChipsAni"));

  openWhenReady();
  tap("CollectBox/returnBtn");
  expectChips(chips + 10'000);
  // The failed attempt is counted as well: two uses, but one payment.
  expectUses("collect", 2);
}

TEST_P(FreeChips, AVipLevelBoughtFromTheBoxRaisesItsTotalAtOnce) {
  openWhenReady();
  tap("morechipsBtn");
  tap("ShopBox/cell3");
  game.until([this] { return user().vipLv == 2; }, "the purchase");
  game.wait(0.2);
  tap("ShopBox/returnBtn");
  // The box stayed open under the shop and must follow the new level by itself: 10,000 x 1.5 =
  // 15,000.
  script("expect CollectBox/vip 1.5\nexpect CollectBox/chips 15000");
  EXPECT_EQ(netData().mMinRewardNum, 15'000);
}

INSTANTIATE_TEST_SUITE_P(On, FreeChips, testing::Bool(), FreeChips::hostName);

class FlyingChips : public support::GameTest {
protected:
  void SetUp() override { game.untilShown("touristBtn"); }
};

TEST_F(FlyingChips, SpinInStepLeaveATrailAndEndByThemselves) {
  const engine::Handle<ChipsAni> effect = open<ChipsAni>();
  const double start = game.now();
  std::string frames;
  std::vector<engine::Handle<engine::Node>> bursts;
  // The handle turns empty when the effect removes itself, which ends the loop.
  for (; effect; game.frame()) {
    // Stops the test should the effect never end.
    ASSERT_LT(game.now() - start, 4);
    // In a name such as chip4_3.png, the character at index 6 is the frame, here 3.
    const char frame = game.picture("chip1").at(6);
    ASSERT_EQ(game.picture("chip36"), fmt::format("chip4_{}.png", frame));
    // A frame is noted only when it changes, so a picture that stays for several game frames adds
    // one digit.
    if (!frames.ends_with(frame)) frames += frame;
    for (const auto& child : effect->children()) {
      const auto isChild = [&](const auto& burst) { return burst.get() == child.get(); };
      // A burst is known by its place and remains a child for many frames, so those already held
      // are not added again.
      if (child->position() == engine::Vec2{230, 507} && std::ranges::none_of(bursts, isChild))
        bursts.emplace_back(*child);
    }
  }
  EXPECT_NEAR(game.now() - start, 3.9, 0.05);
  EXPECT_THAT(frames, testing::StartsWith("1234561234561"));
  EXPECT_EQ(bursts.size(), 24);
}

TEST_F(FlyingChips, FollowTheirArc) {
  using enum samples::Property;
  samples::expectSamples(game.showLayout("res.gres.ChipsAni"),
                         {
                             {samples::kStill, "chip1a", Opacity, {0}},
                             {0, "chip4i", Position, {480, 60}},
                             {0, "chip4i", Opacity, {255}},
                             {80, "chip1a", Position, {585.1, 235}},
                             {80, "chip1a", Scale, {1.1}},
                             {151, "chip1h", Position, {480, 60}},
                             {181, "chip3h", Position, {322.6858, 481.5916}},
                             {191, "chip3i", Position, {338.2451, 483.445}},
                             {251, "chip1h", Position, {254.7, 508.5}},
                             {251, "chip1h", Opacity, {0}},
                             {251, "chip4b", Position, {296.1, 491.3}},
                             {251, "chip4b", Scale, {1.1}},
                         });
}

}  // namespace
}  // namespace app
