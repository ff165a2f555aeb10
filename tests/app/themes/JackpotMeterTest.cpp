/*
 * Mounts jackpot meters on the running view and checks the numbers they show as game time passes.
 * Each test mounts a meter by theme or by name, puts pools or bonus data into the shared NetData,
 * and reads the labels and bars back through the game driver. For tiered meters, mounting must
 * come before refresh(), which looks the meter up by its tag; the pyramid's data must be in place
 * before it is mounted.
 */
#include "app/datas/Config.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/jackpot/JackpotMeters.h"
#include "engine/layout/NamedNodes.h"
#include "engine/widgets/LoadingBar.h"
#include "support/GameTest.h"

namespace {

using app::solt1::JackpotGame1010;
using app::solt1::TierMeter;
using Pools = std::vector<protocol::slots::JackpotPool>;

class JackpotMeter : public support::GameTest {
protected:
  void SetUp() override { game.untilShown("touristBtn"); }

  app::solt1::NetData& room() { return game.app().shared<app::solt1::NetData>(); }
  engine::Node& holder() { return *game.app().runningView(); }

  void mount(int gameId) { mountMeter(app::solt1::shownTheme(game.app().config(), gameId).jackpot); }
  // Either kind of meter may be left from an earlier mount in the same test, so both tags are
  // cleared first and lookups by tag find the new one.
  void mountMeter(std::string_view meter) {
    holder().removeChildByTag(TierMeter::kTag);
    holder().removeChildByTag(JackpotGame1010::kTag);
    app::solt1::addJackpotMeter(game.app(), holder(), meter);
  }

  void refresh(const Pools& pools) {
    room().mGameInfo.jackpot = pools;
    dynamic_cast<TierMeter&>(*holder().childByTag(TierMeter::kTag)).runOverAction();
  }

  double amount(std::string_view label) {
    std::string text = game.text(label);
    // std::stod stops at a comma, so "998,500" would otherwise read as 998.
    std::erase(text, ',');
    return std::stod(text);
  }

  float percent(std::string_view bar) { return dynamic_cast<engine::LoadingBar&>(game.node(bar)).percent(); }
};

TEST_F(JackpotMeter, CountsFromEachTargetToTheNext) {
  mount(1);
  refresh({{1, 1'000'000}});
  // The count covers the last 3,000 in 3 s: from 997,000, 1.5 s at 1,000 a second gives 998,500.
  game.wait(1.5);
  EXPECT_NEAR(amount("colossalLabel"), 998'500, 40);

  // The first count is still running. The middle tiers go by their place, and a new one starts from 0.
  refresh({{1, 1'000'600}, {3, 9'000}, {2, 6'000}, {4, 1'234'567}});
  EXPECT_EQ(game.text("miniLabel"), "1,234,567");
  game.wait(1);
  // The new count starts from the old target, not from the 998,500 on show: a third of the 600
  // between the targets is 200. The second pool listed, 9,000, has likewise come a third of its
  // way from 0.
  EXPECT_NEAR(amount("colossalLabel"), 1'000'200, 10);
  EXPECT_NEAR(amount("monsterLabel"), 3'000, 120);
  game.wait(2.1);
  EXPECT_EQ(game.text("colossalLabel"), "1,000,600");
  EXPECT_EQ(game.text("monsterLabel"), "9,000");
  EXPECT_EQ(game.text("megaLabel"), "6,000");
}

TEST_F(JackpotMeter, ASmallFirstPoolNeverShowsBelowZero) {
  mount(3);
  refresh({{1, 1'200}});
  game.wait(0.3);
  // Starting 3,000 below 1,200 would be negative, so the count runs from 0: a tenth of 3 s gives
  // 120.
  EXPECT_NEAR(amount("colossalLabel"), 120, 15);
}

TEST_F(JackpotMeter, EveryThemeShowsItsOwnPoolsAndIgnoresOthers) {
  std::vector<std::string> meters;
  for (const app::solt1::SlotTheme& theme : game.app().config().table<app::solt1::SlotTheme>()) {
    // That meter is no TierMeter, so the cast below would give null for it.
    if (theme.jackpot != "JackpotGame1010") meters.push_back(theme.jackpot);
  }
  for (const std::string& meter : meters) {
    SCOPED_TRACE(meter);
    mountMeter(meter);
    auto* tiers = dynamic_cast<TierMeter*>(holder().childByTag(TierMeter::kTag));
    if (meter.empty()) {
      EXPECT_EQ(tiers, nullptr);
      continue;
    }
    // Ends the test on null, because the lines below dereference the meter.
    ASSERT_NE(tiers, nullptr);
    // No tier has these ids, so they must leave nothing behind when the real pools arrive, here
    // with the last tier listed first.
    refresh({{7, 1}, {8, 2}, {9, 3}, {10, 4}});
    refresh({{4, 2'000}, {1, 50'000}});
    game.wait(3.1);
    const bool hasColossal = engine::Subtree(*tiers).find("colossalLabel") != nullptr;
    EXPECT_EQ(game.text(hasColossal ? "colossalLabel" : "megaLabel"), "50,000");
    if (!hasColossal) {
      EXPECT_EQ(game.text("miniLabel"), "2,000");
    }
  }
}

TEST_F(JackpotMeter, AMeterWithoutItsLayoutIsReportedAndLeftOut) {
  allowMissing("res/gres/solt1/jackpot/Lost.json");
  mountMeter("Lost");
  EXPECT_EQ(holder().childByTag(TierMeter::kTag), nullptr);
  EXPECT_THAT(game.stage().assets().missing(), testing::Contains("res/gres/solt1/jackpot/Lost.json"));
}

TEST_F(JackpotMeter, ThePyramidStartsFromTheRoomsHuntEvenWithoutOne) {
  room().otherInfo = {.scatterJackpot = 2'500, .huntedCurrent = 30, .huntedUpper = 120};
  mount(1010);
  EXPECT_EQ(game.text("jackpotnum"), "2500");
  // 30 of 120 is 25 percent, on both bars.
  EXPECT_EQ(percent("lodingbar1"), 25);
  EXPECT_EQ(percent("lodingbar2"), 25);

  room().otherInfo.reset();
  mount(1010);
  EXPECT_EQ(game.text("jackpotnum"), "0");
  EXPECT_EQ(percent("lodingbar1"), 0);
}

}  // namespace
