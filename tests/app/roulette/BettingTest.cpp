/*
 * Drags chips on the roulette table and compares three views of the bets: the stacks on screen,
 * the requests sent and the server's player. A drop changes the table at once and sends the whole
 * list of bets; replies and the regular getBetInfo polls then correct the table to what the server
 * holds. Many waits below leave time for such a reply, a poll or a chip's flight. Each test begins
 * in the betting state of a fresh room.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "app/roulette/RouletteTest.h"
#include "engine/widgets/Sprite.h"
#include "platform/video/OffscreenRenderer.h"

namespace app::roulette {
namespace {

using protocol::roulette::Bet;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr engine::Vec2 kOffTheTable{900, 60};

class RouletteBetting : public RouletteTest {
protected:
  void SetUp() override { enterRoom(); }

  // Leaves the finger down, so that a test can disturb the drag halfway; expectNoDrag lifts it.
  void carryStack(int from, int to) {
    game.press(placeOfStack(from));
    game.move(fingerFor(to));
  }

  void expectNoDrag() {
    EXPECT_FALSE(game.isShown("chipsP"));
    EXPECT_THAT(litNumbers(), IsEmpty());
    // Forgotten just before the finger is lifted, so that the count covers the release alone: a
    // drag that was broken off must not place a bet when the finger finally goes up.
    forget();
    game.release();
    EXPECT_EQ(sent("bet"), 0U);
  }
};

TEST_F(RouletteBetting, ChipsAreDroppedAddedMovedMergedAndWithdrawn) {
  const Amount before = user().chips;
  forget();
  bet(1, 101);
  bet(1, 101);
  bet(2, 806);
  // Button 1 carries 1,000 and button 2 carries 5,000. Each request holds the full list, so the
  // third one names both stacks, with the two chips on 101 merged into 2,000.
  EXPECT_THAT(lastRequest<Bet>().bets,
              ElementsAre(protocol::RouletteBet{101, 2000}, protocol::RouletteBet{806, 5000}));
  EXPECT_THAT(sounds(), ElementsAre("BetLarge.mp3", "BetLarge.mp3")) << "adding to a stack is silent";
  EXPECT_EQ(game.text("totalBetNum"), "7K");

  game.drag(game.reach("chipsBtn1"), kOffTheTable);
  // A stack dropped where it came from counts as no change, just like a fresh chip dropped beside
  // the table.
  game.drag(placeOfStack(101), fingerFor(101));
  EXPECT_EQ(sent("bet"), 3U) << "neither changes a bet";
  EXPECT_TRUE(game.isShown("101/num"));

  game.drag(placeOfStack(101), fingerFor(417));
  EXPECT_EQ(ownStacks(), (BetMap{{417, 2000}, {806, 5000}}));
  // Dropped on an occupied area, the stack merges: 2,000 + 5,000 = 7,000.
  game.drag(placeOfStack(417), fingerFor(806));
  game.wait(0.1);
  EXPECT_EQ(ownStacks(), (BetMap{{806, 7000}}));
  EXPECT_EQ(user().chips, before - 7000);

  // Off the table, a stack is withdrawn and its 7,000 return to the player.
  game.drag(placeOfStack(806), kOffTheTable);
  game.wait(0.1);
  EXPECT_THAT(ownStacks(), IsEmpty());
  EXPECT_EQ(game.text("totalBetNum"), "0");
  EXPECT_EQ(serverPlayer().chips, before);
}

// A chip that touches the screen's edge looks cut off: the bar's lowest rows show only its tray.
TEST_F(RouletteBetting, TheChipBarStandsClearOfTheScreensEdge) {
  constexpr int kClearRows = 8;
  constexpr int kLikeness = 40;
  game.renderer().draw(game.stage().draw());
  const platform::Image screen = game.renderer().readPixels();
  // Columns are compared at the same height: what lies under a chip's middle must look like the
  // bare tray in the gap, within a total difference of 40 over the three colour channels.
  const int between = static_cast<int>(scene().node("chipsBtn1").toWorld({99, 0}).x);  // In the gap after it.
  for (const char* chip : {"chipsBtn1", "chipsBtn2", "chipsBtn3"}) {
    SCOPED_TRACE(chip);
    const engine::Node& button = scene().node(chip);
    const int middle = static_cast<int>(button.toWorld(button.size().center()).x);
    for (int y = screen.size.height - kClearRows; y < screen.size.height; ++y) {
      const engine::Color here = screen.at(middle, y);
      const engine::Color tray = screen.at(between, y);
      EXPECT_LE(std::abs(here.r - tray.r) + std::abs(here.g - tray.g) + std::abs(here.b - tray.b), kLikeness)
          << "row " << y;
    }
  }
}

TEST_F(RouletteBetting, TheCapGreysChipsAndTheServerTakesBackWhatPassesIt) {
  // Four chips of 10,000 make 40,000, and a fifth may still be picked up, as it would come to
  // 50,000 exactly.
  for (int chip = 0; chip < 4; ++chip) bet(3, 805);
  game.wait(0.1);
  EXPECT_NO_THROW(game.reach("chipsBtn3")) << "a chip that just reaches the cap";

  // With the replies held back, the client lets both chips down, 55,000 in all. The server keeps
  // the 5,000 and refuses the 10,000 that passes the cap. At 45,000 another 10,000 is too much, so
  // button 3 turns grey, while 5,000 still fits.
  game.line().delay("bet", 1);
  bet(2, 101);
  bet(3, 102);
  EXPECT_EQ(lastRequest<Bet>().bets.size(), 3U);
  game.wait(1.1);
  EXPECT_EQ(ownStacks(), (BetMap{{101, 5000}, {805, 40000}}));
  EXPECT_ANY_THROW(game.reach("chipsBtn3"));
  EXPECT_EQ(game.node("chipsBtn3").tint(), (engine::Color{126, 126, 126}));
  EXPECT_NO_THROW(game.reach("chipsBtn2"));
}

TEST_F(RouletteBetting, ATwentyFirstAreaIsShownButNotSent) {
  for (int area = 101; area <= 120; ++area) bet(1, area);
  game.until([&] { return game.line().isIdle(); }, "the last reply");
  // The slowed poll leaves time to see the extra stack before the server's list of twenty removes
  // it.
  game.line().delay("getBetInfo", 1);
  bet(1, 121);
  EXPECT_EQ(ownStacks().size(), 21U);
  EXPECT_EQ(sent("bet"), 20U);
  game.wait(4.1);
  EXPECT_EQ(ownStacks().size(), 20U);
}

TEST_F(RouletteBetting, AnInterruptedDragIsTidiedUp) {
  bet(1, 117);
  bet(1, 701);
  game.wait(0.1);

  SCOPED_TRACE("the server drops the stack");
  carryStack(701, 702);
  EXPECT_EQ(litNumbers().size(), 12U);
  // The reply names only the stack on 117 for the own seat, so the one on 701 vanishes while it is
  // in the finger, and the drag must end with it.
  game.line().patch("getBetInfo", R"({"bets": [{"no": )" + std::to_string(room().mSeatNo) +
                                      R"(, "bets": [{"type": 117, "num": 1000}]}]})");
  game.untilGone("chipsP");
  expectNoDrag();

  SCOPED_TRACE("the room closes");
  carryStack(117, 702);
  game.line().patch("getRouletteInfo", R"({"info": {"state": 1}})");
  untilState(RoundState::Waiting);
  expectNoDrag();
  // The stack that was being carried lies on its old area again.
  EXPECT_TRUE(game.isShown("117/117"));

  SCOPED_TRACE("time runs out");
  untilState(RoundState::Betting);
  // This time a fresh chip from the bar is in the finger, not a stack from the table.
  game.press(game.reach("chipsBtn1"));
  game.move(fingerFor(702));
  untilState(RoundState::Spin);
  expectNoDrag();
}

TEST_F(RouletteBetting, TheLastBetsAreOfferedUntilAnsweredAndSurviveARoundWithoutBets) {
  EXPECT_FALSE(game.isShown("lastRecordBack"));
  bet(1, 101);
  bet(2, 702);
  finishRound();

  untilState(RoundState::Betting);
  // The chip bar stays hidden until the offer is answered, with yes or no.
  EXPECT_FALSE(game.isShown("betChipsBack"));
  game.tap("lastNoBtn");
  EXPECT_TRUE(game.isShown("betChipsBack"));
  // A round without bets must not wipe the remembered ones: the next offer still restores the bets
  // of the first round, both in a single request.
  finishRound();

  untilState(RoundState::Betting);
  forget();
  game.tap("lastYesBtn");
  game.wait(0.5);
  EXPECT_EQ(sent("bet"), 1U);
  EXPECT_EQ(ownStacks(), (BetMap{{101, 1000}, {702, 5000}}));
  EXPECT_LT((placeOfStack(702) - centerOf(702)).length(), 10);
}

TEST_F(RouletteBetting, AnotherSeatsStackFliesFromItsPanelLiesUnderTheOwnAndFliesBack) {
  const int other = room().mSeats.begin()->first;
  const auto report = [&](std::string_view bets) {
    game.line().always("getBetInfo", fmt::format(R"({{"bets": [{{"no": {}, "bets": [{}]}}]}})", other, bets));
  };
  const engine::Node& panel = game.node("seatBtn1");
  bet(1, 136);
  report(R"({"type": 136, "num": 5})");
  game.until([&] { return !stacks(other).empty(); }, "the other seat's stack");
  // Refers to the node in the scene, which goes away when the stack has flown back; after that,
  // ask stacks(other) again and leave this reference alone.
  const ChipsItem& stack = *stacks(other).front();
  EXPECT_TRUE(panel.containsWorldPoint(stack.toWorld({})));

  game.wait(0.4);
  EXPECT_LT((stack.toWorld({}) - centerOf(136)).length(), 10);
  EXPECT_EQ(stack.chip().pictureName(), chipPicture(other));
  EXPECT_FALSE(stack.chip().takesTouches());
  // Both seats have chips on 136; the own stack is drawn on top.
  EXPECT_TRUE(stacks(room().mSeatNo).front()->isDrawnAfter(stack));

  report("");
  game.until([&] { return stack.toWorld({}).x < 400; }, "the stack to fly back");
  game.wait(0.3);
  EXPECT_THAT(stacks(other), IsEmpty());
}

TEST_F(RouletteBetting, NonsenseInTheServersListsIsSkipped) {
  const int other = room().mSeats.begin()->first;
  // Unknown seat 9, unknown area 999 and the negative amount leave no stack. The two large amounts
  // don't fit in 32 bits but do fit in a signed 64-bit integer.
  game.line().always("getBetInfo", R"({"bets": [{"no": 9, "bets": [{"type": 101, "num": 5}]}, {"no": )" +
                                       std::to_string(other) + R"(, "bets": [{"type": 999, "num": 5},
      {"type": 102, "num": -1}, {"type": 103, "num": 3000000000}, {"type": 104, "num": 9000000000000000000}]}]})");
  game.wait(3.5);
  EXPECT_EQ(scene().node("chipsBack").children().size(), 2U);

  rigResult(3);
  game.tap("readyBtn");
  // Pocket 3 pays the straight bet 36 times, stake included: 3,000,000,000 * 36 = 108,000,000,000.
  game.until([&] { return stacksOf(other) == BetMap{{103, 108'000'000'000}}; }, "the stack to grow");
  EXPECT_EQ(game.text("103/num"), "108B");
}

}  // namespace
}  // namespace app::roulette
