/*
 * Rolls a single reel outside a slot room and checks which symbols pass, when it stops and what it
 * stops on, then samples the animation of the cell's layout. addReel() opens the reel and counts
 * its RollEnd events in stops, which the tests use both to wait for a stop and to see that each
 * roll ends once.
 */
#include <set>

#include "app/animations/Samples.h"
#include "app/slots/SlotTest.h"

namespace app::solt1 {
namespace {

using samples::Property;

class Reel : public SlotTest {
protected:
  RollerItem& addReel(std::vector<SlotSymbol> symbols) {
    // The reel is opened into a running view, so the first screen has to be up.
    game.untilShown("touristBtn");
    RollerItem& reel = open<RollerItem>().init(std::move(symbols));
    reel.listen<RollEnd>([this](const RollEnd&) { ++stops; });
    return reel;
  }

  static std::vector<std::string> pictures(const RollerItem& reel) {
    std::vector<std::string> names;
    for (const ReelCell& each : reel.cells()) names.emplace_back(each.picture());
    return names;
  }

  int stops = 0;
};

TEST_F(Reel, StopsOnItsColumnAfterItsStepsAndLeavesOutWhatItIsToldTo) {
  const auto& symbols = shownTheme(game.app().config(), game::kLuckySevens).element;
  RollerItem& reel = addReel(symbols);
  reel.startRoll(1);
  std::set<std::string> seen;
  // 300 looks 0.05 seconds apart cover 15 seconds, time for every symbol that takes part to pass
  // the first cell. The last one must never appear.
  for (int step = 0; step < 300; ++step) {
    game.wait(0.05);
    seen.insert(pictures(reel).front());
  }
  EXPECT_EQ(seen.size(), symbols.size() - 1);
  EXPECT_FALSE(seen.contains(symbols.back().icon_str));

  const double told = game.now();
  reel.overRoll(10, RollerItem::Column{"100", "1S_01", "10"});
  game.until([this] { return stops > 0; }, "the stop");
  // Ten steps and a half at 0.05 seconds are 0.525, and 0.23 more gives 0.755. The tolerance is
  // under one step, so a step too many or too few fails.
  EXPECT_NEAR(game.now() - told, 10.5 * 0.05 + 0.23, 0.045);
  game.wait(2);
  // Looked at again after two seconds, to catch a stop announced twice.
  EXPECT_EQ(stops, 1);
  // Four cells for a column of three: the first lies above the column, whose symbols start at the
  // second.
  EXPECT_THAT(pictures(reel), testing::ElementsAre("solt_item_bonus.png", "solt_item_bonus.png",
                                                   "solt_item_1001.png", "solt_item_1010.png"));
}

TEST_F(Reel, StopsWhateverItIsGiven) {
  RollerItem& reel = addReel({{"a", "solt_item_1001.png"}});
  for (const auto& column :
       {std::optional<RollerItem::Column>(), std::optional(RollerItem::Column{"unknown"})}) {
    // Asks for 5 where the reel has one symbol. The stop then gets no column at all, or a name
    // that the reel does not know; each must still end the roll and leave a picture it has.
    reel.startRoll(5);
    reel.overRoll(4, column);
    game.wait(1);
  }
  EXPECT_EQ(stops, 2);
  EXPECT_THAT(pictures(reel), testing::Each("solt_item_1001.png"));
}

TEST_F(Reel, ItsSparklesChaseEachOtherRoundTheCell) {
  // Each sample names a moment, a node, a property and its expected value. These pin the layout's
  // timeline, so a change to the animation needs new numbers here.
  samples::expectSamples(game.showLayout("res.gres.solt1.SoltItem"),
                         {{samples::kStill, "Sprite_1_8_01", Property::Rotation, {76.5}},
                          {samples::kStill, "Sprite_1_1_212", Property::Position, {113, 101}},
                          {samples::kStill, "Sprite_1_71", Property::Position, {77, 113}},
                          {22, "spark", Property::Scale, {0.75, 0.9}},
                          {5, "Sprite_11", Property::Rotation, {90}},
                          {5, "Sprite_11", Property::Opacity, {255}},
                          {26, "Sprite_1_161", Property::Opacity, {16}},
                          {26, "Sprite_1_151", Property::Opacity, {0}},
                          {1, "Sprite_1_11_11", Property::Opacity, {255}},
                          {76, "Sprite_1_71", Property::Rotation, {22.5}},
                          {120, "Sprite_1_13_21", Property::Rotation, {7.35}},
                          {120, "Sprite_1_13_11", Property::Opacity, {204}}},
                         0.01);
}

}  // namespace
}  // namespace app::solt1
