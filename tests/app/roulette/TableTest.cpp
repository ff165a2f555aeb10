/*
 * Checks the roulette table and wheel by geometry instead of a second list of expected numbers.
 * The table tests aim at each bet area's centre, work out the covered pockets from where cells and
 * areas lie on screen, and compare them with what the table lights and what the config pays. The
 * wheel test plays one rigged round per pocket and checks the resting ball, the paint beside it,
 * the calls, the marker and, after the last round, the history. Both walk the config's pocket
 * table, whose order therefore decides what the history shows at the end.
 */
#include <cmath>
#include <map>
#include <numbers>

#include "app/roulette/RouletteTest.h"
#include "engine/widgets/Label.h"
#include "platform/video/OffscreenRenderer.h"

namespace app::roulette {
namespace {

using engine::Rect;
using engine::Vec2;
using protocol::BetKind;
using protocol::Pocket;
using protocol::PocketColor;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

Rect boxOf(const engine::Node& node) {
  return node.toWorld().apply(Rect::of(node.size()));
}

class RouletteTable : public RouletteTest {
protected:
  /// What a croupier would read from the place of a chip in the middle of the area.
  std::vector<int> numbersByPlace(int area) {
    std::vector<int> numbers;
    for (const Pocket& pocket : game.app().config().table<Pocket>()) {
      if (isCovered(area, pocket)) numbers.push_back(pocket.id);
    }
    return numbers;
  }

  bool isCovered(int area, const Pocket& pocket) {
    const int n = pocket.id;
    const bool isZero = pocket.color == PocketColor::Green;
    // Areas 803 and 804 go by parity (803 takes odd ids, 804 even ones), 805 and 806 by the
    // colour's enum value, 0 or 1. The zeros are ruled out first, or an even id among them would
    // count for 804.
    if (area > 802)
      return !isZero && (area < 805 ? n % 2 == area % 2 : static_cast<int>(pocket.color) == area - 805);

    const Rect cell = boxOf(table().node("pos_" + std::to_string(n)));
    const Rect box = boxOf(table().node("fous_" + std::to_string(area)));
    const Vec2 chip = centerOf(area);
    // A square of 12 around the chip touches one cell from its middle, two across a shared edge
    // and four at a corner.
    Rect reach{chip.x - 6, chip.y - 6, 12, 12};
    // The strip is as wide as the screen, so it takes in every numbered cell at the chip's height.
    if (area >= 704 && area <= 706) return !isZero && cell.overlaps({0, reach.y, 960, reach.height});
    // Only the cell's x matters here. The chip's own height stands in for the cell's, because
    // these boxes lie outside the number grid.
    if (area > 700) return !isZero && box.contains(Vec2{cell.center().x, chip.y});
    // A chip on the grid's bottom edge takes all that stands above it.
    if (chip.y < boxOf(table().node("pos_1")).y) reach.height = 540;
    return cell.overlaps(reach);
  }
};

TEST_F(RouletteTable, EveryAreaIsSelectedAtItsCenterAndCoversAndPaysWhatItsPlaceSays) {
  // The odds follow 36 / count - 1, so 4 numbers pay 8 and 18 pay 1. Five numbers would give 6.2
  // and pay 6. A count missing here makes at() throw.
  const std::map<std::size_t, int> oddsByCount{{1, 35}, {2, 17}, {3, 11}, {4, 8},
                                               {5, 6},  {6, 5},  {12, 2}, {18, 1}};
  enterRoom();
  const auto& kinds = game.app().config().table<BetKind>();
  ASSERT_EQ(kinds.size(), 161U);
  ASSERT_EQ(table().node("fousBack").children().size(), 161U);

  for (const BetKind& kind : kinds) {
    SCOPED_TRACE(kind.id);
    table().fousOn(centerOf(kind.id));
    EXPECT_EQ(table().mFousID, kind.id);
    EXPECT_THAT(litNumbers(), UnorderedElementsAreArray(numbersByPlace(kind.id)));
    EXPECT_EQ(kind.odds, oddsByCount.at(litNumbers().size()));
  }
}

TEST_F(RouletteTable, OverlapsGoToTheEarlierAreaAndGapsToNone) {
  const std::pair<Vec2, std::optional<int>> cases[] = {
      {{172.95f, 200}, 101}, {{160, 340.9f}, 103}, {{210, 167}, 302},
      {{600, 127.5f}, 703},  {{125.5f, 230}, 314}, {{715, 236}, 705},
      {{160, 180}, 301},     {{95, 220}, {}},      {{-106, -118}, {}},
  };
  enterRoom();
  for (const auto& [point, area] : cases) {
    table().fousOn(table().toWorld(point));
    // After fousOver the chosen id still stands, but no number stays lit.
    EXPECT_EQ(table().fousOver(table().toWorld(point)), area.has_value());
    EXPECT_EQ(table().mFousID, area) << point.x << ", " << point.y;
    EXPECT_THAT(litNumbers(), IsEmpty());
  }
}

class RouletteWheel : public RouletteTest {
protected:
  // Goes through world coordinates into the wheel's own frame, so the wheel's rotation drops out
  // and the result can be held against the config's fixed angles.
  Vec2 ballFromHub() {
    const engine::Node& wheel = scene().node("turntableNum");
    const engine::Node& ball = scene().node("bead");
    return wheel.fromWorld(ball.parent()->toWorld(ball.position())) - wheel.size().center();
  }

  /// Of the screen, at an offset from the wheel's hub.
  PocketColor paintedColor(Vec2 offset) {
    const engine::Node& wheel = scene().node("turntableNum");
    const Vec2 place = wheel.toWorld(wheel.size().center() + offset);
    game.renderer().draw(game.stage().draw());
    const engine::Color pixel =
        game.renderer().readPixels().at(static_cast<int>(place.x), static_cast<int>(540 - place.y));
    // The floor of 100 keeps dark paint from passing as red: (10, 2) has the ratio but is black.
    if (pixel.r > 2 * pixel.g && pixel.r > 100) return PocketColor::Red;
    return pixel.g > 2 * pixel.r ? PocketColor::Green : PocketColor::Black;
  }
};

TEST_F(RouletteWheel, EveryResultStopsTheBallInItsPaintedPocketAndIsCalledAndMarked) {
  enterRoom();
  std::vector<std::string> called;
  for (const Pocket& pocket : game.app().config().table<Pocket>()) {
    SCOPED_TRACE(pocket.id);
    const std::string number = pocket.id == 37 ? "00" : std::to_string(pocket.id);
    untilState(RoundState::Betting);
    rigResult(pocket.id);
    game.tap("readyBtn");
    untilState(RoundState::Spin);
    forget();
    game.until([&] { return scene().node("winNum").isShown(); }, "the number");
    game.wait(1.1);

    const Vec2 ball = ballFromHub();
    EXPECT_NEAR(ball.length(), 113, 0.1);
    // With x as the first argument, atan2 measures clockwise from the top. Adding 360 before fmod
    // lifts negative angles: a ball at (-113, 0) gives -90, then 270, which the config writes as
    // 27000.
    EXPECT_NEAR(std::fmod(std::atan2(ball.x, ball.y) * 180 / std::numbers::pi + 360, 360),
                pocket.angle / 100.0, 0.1);
    // Samples in the ball's direction but at radius 131.5, further out than the ball, which rests
    // at 113.
    EXPECT_EQ(paintedColor(ball * (131.5f / 113)), pocket.color);
    EXPECT_EQ(game.text("winNum"), number);

    std::vector<std::string> calls{"Spin_roulette.mp3", number + ".mp3"};
    const bool isZero = pocket.color == PocketColor::Green;
    // The colour is called between the spin and the number; a zero has no colour call.
    if (!isZero) calls.insert(calls.begin() + 1, pocket.color == PocketColor::Red ? "Red.mp3" : "Black.mp3");
    EXPECT_THAT(sounds(), ElementsAreArray(calls));
    EXPECT_EQ(game.isShown("winNumBack"), !isZero);

    const std::string marker = isZero ? "winNode" + std::to_string(pocket.id) : "winNode";
    game.until([&] { return table().node(marker).isShown(); }, marker);
    const Vec2 cell = boxOf(table().node("pos_" + std::to_string(pocket.id))).center();
    EXPECT_LT((boxOf(table().node(marker)).center() - cell).length(), 2);
    called.push_back(number);
  }

  // Place 10 holds the latest number and place 1 the tenth from the end, so at least ten rounds
  // must have been played.
  for (std::size_t place = 1; place <= 10; ++place) {
    EXPECT_EQ(game.text("winNum" + std::to_string(place)), called[called.size() - 11 + place]);
  }
  EXPECT_EQ(game.node("winNum9").tint(), (engine::Color{255, 255, 0})) << "13 is black";
  EXPECT_EQ(game.node("winNum10").tint(), (engine::Color{255, 0, 0}));
}

}  // namespace
}  // namespace app::roulette
