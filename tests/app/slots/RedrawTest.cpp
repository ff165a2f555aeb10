// A frame drawn again only where it changed shows the same pixels as the frame drawn whole.
#include <fmt/core.h>

#include "SlotTest.h"
#include "app/views/Screens.h"
#include "platform/video/Image.h"
#include "platform/video/OffscreenRenderer.h"

namespace app::solt1 {
namespace {

using platform::Redraw;

class RedrawTest : public SlotTest {
protected:
  void SetUp() override {
    game.afterEachFrame([this] { drawBothWays(); });
  }

  void TearDown() override {
    game.afterEachFrame(nullptr);
    SlotTest::TearDown();
  }

  /// Each frame is drawn where it changed, and then whole over it.
  void drawBothWays() {
    auto& renderer = game.renderer();
    const engine::DrawList& frame = game.stage().draw();
    renderer.setRedraw(Redraw::Changes);
    renderer.draw(frame);
    const platform::Image changes = renderer.readPixels();
    const double share = renderer.redrawnShare();
    renderer.setRedraw(Redraw::Whole);
    renderer.draw(frame);
    const platform::Image whole = renderer.readPixels();
    ++frames_;
    if (share < 1) ++partial_;
    if (changes.pixels == whole.pixels || differing_ > 0) return;
    for (std::size_t at = 0; at < whole.pixels.size(); ++at)
      differing_ += changes.pixels[at] != whole.pixels[at];
    const std::string name = fmt::format("redraw-{}", frames_);
    platform::savePng(changes, name + "-changes.png");
    platform::savePng(whole, name + "-whole.png");
    ADD_FAILURE() << differing_ << " pixels differ in frame " << frames_ << " on " << game.screen()
                  << ", which redrew " << share << " of the screen; see " << name << "-*.png";
  }

  /// Many frames draw only a part of the screen, or the comparison shows little.
  void expectManyPartial() {
    EXPECT_GT(partial_, frames_ / 4) << partial_ << " of " << frames_ << " frames drawn in part";
    frames_ = 0;
    partial_ = 0;
  }

private:
  int frames_ = 0;
  int partial_ = 0;
  long differing_ = 0;  ///< Only the first frame that differs is reported.
};

constexpr int kRoulette = 1014;

TEST_F(RedrawTest, TheLobbyAndAPageTurn) {
  enterLobby();
  game.wait(2);
  game.tap("rightPageBtn");
  game.wait(1.5);
  expectManyPartial();
}

TEST_F(RedrawTest, ASlotRoomThroughAWinAndABigWin) {
  enterRoom();
  spin(Outcome::LineWin);
  game.wait(1.5);
  expectManyPartial();
  spin(Outcome::BigWin);
  game.untilShown("big_win1");
  game.wait(2);
}

TEST_F(RedrawTest, ARouletteRoomAsItsWheelTurns) {
  enterLobby();
  joinGame(kRoulette, screen::kRoulette);
  game.wait(5);
  expectManyPartial();
}

// Drawn smaller and enlarged, as in a window whose frames would not be in time at its whole size, and across
// changes of that size.
TEST_F(RedrawTest, ASlotRoomsWinDrawnSmallerAndAtEachChangeOfScale) {
  enterRoom();
  for (const double scale : {0.75, 0.5, 1.0}) {
    game.renderer().drawAtScale(scale);
    spin(Outcome::LineWin);
    game.wait(1.5);
    expectManyPartial();
  }
}

}  // namespace
}  // namespace app::solt1
