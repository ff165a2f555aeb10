/*
 * Drives a slot room through spins whose bet replies are staged or patched, and checks which
 * display each outcome opens, what it shows and how the round ends. The fixture reads the winning
 * lines and their frames from efBack. spinWith() returns when the reels stop, not when the round
 * ends, so tests go on to wait for a popup, for idleness or for a set time before they look
 * further.
 */
#include "app/gex/ex.h"
#include "app/slots/SlotTest.h"
#include "app/views/solt1/bonus/FlipBox.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

using protocol::slots::GetBetRateInfo;
using testing::ElementsAre;

class Outcomes : public SlotTest {
protected:
  // The line layer is the first child of efBack and frames() counts the children after it, so both
  // need lines to be on show.
  engine::CutOut& lineLayer() { return dynamic_cast<engine::CutOut&>(*game.node("efBack").children().at(0)); }
  std::size_t frames() { return game.node("efBack").children().size() - 1; }

  std::vector<std::string> linesShown() {
    std::vector<std::string> names;
    for (const auto& line : lineLayer().children()) {
      const std::string_view path = dynamic_cast<engine::Sprite&>(*line).pictureName();
      // Without a slash, rfind gives npos, npos + 1 wraps to 0, and the whole path is kept.
      names.emplace_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  }

  void spinWith(std::string_view patch) {
    // The patch must be in place before spin() sends the bet. It alters one reply, so each spin
    // needs its own.
    game.line().patch("bet", patch);
    spin(Outcome::Loss);
  }
};

TEST_F(Outcomes, WinningLinesShowTogetherAndThenInTurnUntilTheNextSpin) {
  enterRoom();
  spinWith(
      R"({"winNum": 12345, "winInfo": [{"id": 5, "num": 3}, {"id": 99, "num": 5}, {"id": 1, "num": 3}]})");
  // Lines appear in the order of their ids, not of the reply, and id 99 is left out. Two lines of
  // three symbols make 3 + 3 = 6 frames.
  EXPECT_THAT(linesShown(), ElementsAre("solt_line_1001.png", "solt_line_1005.png"));
  EXPECT_EQ(frames(), 6u);
  EXPECT_EQ(lineLayer().holes().size(), 5u);
  EXPECT_NEAR(lineLayer().children().front()->position().length(), 0, 0.01);
  EXPECT_TRUE(inCell(2, 0, "ani1").isVisible());
  EXPECT_FALSE(inCell(0, 3, "ani1").isVisible());
  EXPECT_EQ(game.text("winNum"), "12,345");
  EXPECT_EQ(game.text("theBoardTxt"), "$12,345");
  EXPECT_FALSE(game.isShown("winpic"));

  // The quarter second moves the samples off the whole seconds at which the display may change:
  // they fall at 1.25, 2.25, 3.25 and 4.25. The empty entry is a pause between the lines.
  game.wait(0.25);
  const std::vector<std::vector<std::string>> turns{
      {"solt_line_1005.png"}, {}, {"solt_line_1001.png"}, {"solt_line_1005.png"}};
  for (const auto& turn : turns) {
    game.wait(1);
    EXPECT_EQ(linesShown(), turn);
  }

  // Proves that the win had changed the scale; otherwise the reset to 1 checked after the tap
  // would show nothing.
  ASSERT_NE(inCell(2, 0, "back1").scale().x, 1);
  game.tap("spinBtn");
  EXPECT_EQ(inCell(2, 0, "back1").scale().x, 1);
  EXPECT_FALSE(inCell(2, 0, "ani1").isVisible());
  EXPECT_TRUE(game.node("efBack").children().empty());
  EXPECT_FALSE(game.isShown("winNum"));
}

TEST_F(Outcomes, OnlyTheFirstThatAppliesRuns) {
  enterRoom(game::kJackpotFruits);
  const std::string all = R"("result": [["12", "100"]], "bigWin": 1, "winNum": 70, "cue": {"flop": 1})";
  spinWith("{" + all + R"(, "jackpotl": {"id": 4, "chips": 9000}})");
  EXPECT_TRUE(game.isShown("#1869"));
  EXPECT_FALSE(game.isShown("winNum"));
  EXPECT_EQ(game.text("theBoardTxt"), "$9,000");
  untilIdle();
  game.tap("#1869/returnBtn");
  // The reply's own win appears only after the jackpot's box is closed.
  EXPECT_EQ(game.text("winNum"), "70");

  spinWith("{" + all + R"(, "info": {"scatter": 30}})");
  game.untilShown("#1881");
  game.wait(3);
  game.tap("#1881/chips");
  EXPECT_TRUE(isIdle());
  // The board shows 70 from winNum plus 30 from the scatter, whereas the jackpot's 9,000 stood
  // there alone.
  EXPECT_EQ(game.text("theBoardTxt"), "$100");

  // The scatter's win display still has its timer running, which must not end this round.
  game.line().patch("bet", "{" + all + "}");
  // Tapped directly because spin() would wait for the reels to stop, and the next check is timed
  // from the tap.
  game.tap("spinBtn");
  game.wait(1.8);
  EXPECT_EQ(round().state(), State::ByHand);
  game.untilShown("#1889");
  game.tap("layoutContrller");
  untilIdle();
  EXPECT_EQ(sent("getFlopInfo"), 0u);
}

TEST_F(Outcomes, TheCardGameIsPlayedForTheStakeThatWasPaidAndStopsThePoll) {
  enterRoom();
  spin(Outcome::CardGame);
  // Raises the rate after the bet was paid; the stored stake must still be the single one, not ten
  // times it.
  game.tap("maxbetBtn");
  game.untilShown("showflop");
  EXPECT_EQ(game.app().ports().store.getInteger(FlipBox::kBetChipsKey, 0), stake());
  forget();
  game.wait(7);
  EXPECT_EQ(sent("getBetRateInfo"), 0u);
}

TEST_F(Outcomes, AnAwardThatWaitedDoesNotRollTheChipsBack) {
  enterRoom();
  rewriteNext<GetBetRateInfo>([](auto& reply) { reply.info.seats.front().scatterRoomed = 1; });
  untilPolled();
  spin(Outcome::LineWin);
  // The poll before the spin reported an award on a seat. The client's chips must still agree with
  // the server's once the line win is paid.
  EXPECT_EQ(user().chips, serverPlayer().chips);
}

TEST_F(Outcomes, TheHuntsDisplaysFollowTheScattersAndEmptyWithTheJackpot) {
  enterRoom(game::kMonsterLab);
  spinWith(R"({"result": [["12"]], "info": {"scatter": 5}, "jackpotl": {"id": 1, "chips": 4000},
               "otherInfo": {"scatterJackpot": 4000, "huntedCurrent": 30, "huntedUpper": 120}})");
  auto& bar = dynamic_cast<engine::LoadingBar&>(game.node("scatterjackLoading"));
  // 30 hunted of an upper 120 is 25 percent.
  EXPECT_EQ(bar.percent(), 25);
  EXPECT_EQ(game.text("scatterjackpot"), "4000");
  game.untilShown("winBtn");
  game.wait(1);
  game.tap("winBtn");
  EXPECT_EQ(bar.percent(), 0);
  EXPECT_EQ(game.text("scatterjackpot"), "0");
  EXPECT_FALSE(game.find("#1869"));
}

TEST_F(Outcomes, ALevelUpOpensItsBoxAndEndsAutoSpin) {
  enterRoom();
  // Staged before the button is held, since holding it sends the bet by itself.
  stage(Outcome::Loss);
  editPlayer([](server::Player& player) { player.news.levelRewards = {{protocol::kChipsItem, 500}}; });
  holdSpinButton();
  game.untilShown("#1006");
  game.wait(5);
  // Five seconds on, a running auto spin would have bet again.
  EXPECT_EQ(sent("bet"), 1u);
  EXPECT_TRUE(game.isShown("spinBtn"));
}

TEST_F(Outcomes, NoReplyLeavesTheSpinButtonOff) {
  enterRoom(game::kCandyTown);
  // Keeps the polls free of offers that could open over the screen during the long waits.
  game.line().always("getBetRateInfo", R"({"ispush": 0})");
  for (
      const auto* patch : {
          R"({"result": [["1"]], "info": {"isfreeSpin": 5}})",
          R"({"result": [], "cue": {"flop": 1}, "info": {"scatter": 5}})",
          R"({"result": null, "info": null, "winInfo": null, "jackpotl": null})",
          R"({"winNum": 1e300, "winInfo": [{"id": 1, "num": 99}, {"id": 2, "num": -1}, {"id": -1}]})",
          R"({"info": {"seats": [{"no": 9}, {"no": -1, "bonusesType": 99}, {"no": 1, "user": {"pic": 99, "flags": "../x"}}]}})",
      }) {
    SCOPED_TRACE(patch);
    spinWith(patch);
    game.wait(6);
    EXPECT_TRUE(isIdle());
  }
  spin(Outcome::Loss);
  // Five patched spins and this plain one. A larger count would mean that a reply had set off a
  // bet of its own, such as a free spin.
  EXPECT_EQ(sent("bet"), 6u);
}

}  // namespace
}  // namespace app::solt1
