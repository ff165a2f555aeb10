// A thousand spins across the themes, over a line that loses and holds back orders.
#include <random>

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "app/slots/SlotTest.h"
#include "server/players/GameCatalog.h"

namespace app::solt1 {
namespace {

constexpr int kSpinsPerTheme = 91;
// In game time, and for one call of playOut, not for a whole theme.
constexpr double kLongestRoundSeconds = 900;

class LongPlay : public SlotTest, public testing::WithParamInterface<int> {
protected:
  void disturbLine() {
    game.line().meddle([this](std::string_view order, drive::Line::Fate& fate) {
      const bool isBet = order == "bet";
      // Two bets in a hundred start a run of four lost ones. The count goes 4, 3, 2, 1 and each of
      // those bets is lost; at 0 the bet gets through, unless the 6 % that threatens every order
      // hits it.
      if (isBet) lossesInARow_ = chance(2) ? 4 : std::max(lossesInARow_ - 1, 0);
      fate.requestLost = (isBet && lossesInARow_ > 0) || chance(6);
      fate.replyLost = chance(6);
      // About one order in eight is delayed, by 0 to 4.9 s in steps of a tenth.
      if (chance(12)) fate.delay = static_cast<double>(dice_() % 50) / 10;
    });
  }

  /// Does what a player would do about the topmost box, if there is one.
  bool answerBox() {
    // Looked at before the boxes, because it is not one of those that topmostBox finds by name.
    if (game.isShown("poorNetwork")) return tryTap("netgain");
    const std::string box = topmostBox();
    if (box.empty()) return false;
    if (box == "FlipBox") {
      // Picks one of the tags 11 to 18, 21 to 28 or 31 to 38. Whether the card could be turned
      // does not matter, as playOut comes back.
      tryTap(fmt::format("floplv/#{}", (dice_() % 3 + 1) * 10 + dice_() % 8 + 1));
      return true;
    }
    for (const auto* button :
         {"layoutContrller", "winBtn", "winBtn2", "chips", "returnBtn", "closeGiftsBtn1", "closeGiftsBtn2"}) {
      if (tryTap(box + "/" + button)) break;
    }
    // True even if no button could be pressed, for instance while a box is still moving: it is
    // there, so the round is not over.
    return true;
  }

  /// Until nothing is left to answer or to wait for. Free spins count as part of the round.
  void playOut() {
    const double began = game.now();
    while (answerBox() || !isAtRest()) {
      // A fatal assertion leaves this method only, so callers must wrap it in
      // ASSERT_NO_FATAL_FAILURE to stop as well.
      ASSERT_LT(game.now() - began, kLongestRoundSeconds) << "in state " << static_cast<int>(round().state());
      if (isIdle() && !room().mFreeAuto) tryTap("freeSpinBtn");
      game.wait(0.25);
    }
  }

  /// A card game's prize comes with the next poll, and a count takes its second.
  bool showsTheServersChips() {
    // 60 looks at 0.25 s allow 15 s.
    for (int look = 0; look < 60; ++look) {
      if (game.text("chipsTxt") == ex::getMoneyStr1(serverPlayer().chips)) return true;
      game.wait(0.25);
    }
    return false;
  }

  // Counts the fifth reel's stops since the last forget(), so free spins are included.
  int stops() { return static_cast<int>(heard(theme().music.stop5)); }

private:
  bool chance(unsigned percent) { return dice_() % 100 < percent; }

  bool isAtRest() {
    return isIdle() && !room().mFreeAuto &&
           dynamic_cast<engine::Widget&>(game.node("spinBtn")).isTouchEnabled();
  }

  std::string topmostBox() {
    std::string name;
    for (const auto& child : game.app().runningView()->children()) {
      // Later children replace earlier ones, so the last match gives the name. Children at z 0 or
      // below belong to the screen itself.
      if (child->z() > 0 && child->name() != "Watching") name = child->name();
    }
    return name;
  }

  bool tryTap(std::string_view path) {
    if (!game.isShown(path)) return false;
    try {
      game.tap(path);
      // A node can be shown and still refuse a tap, for instance under another box. That counts as
      // not pressed, not as a failure.
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

  // Seeded with the theme, so a failing run can be repeated with the same disturbances.
  std::minstd_rand dice_{static_cast<unsigned>(GetParam())};
  int lossesInARow_ = 0;
};

TEST_P(LongPlay, EveryRoundEndsWithTheServersChipsOnShow) {
  enterRoom(GetParam());
  editPlayer([](server::Player& player) { player.chips = 5'000'000; });
  // The new balance must reach the client before the line turns unreliable.
  untilPolled();
  disturbLine();
  // Advances by the reels' stops and not by one, so a round with three free spins counts as four.
  // The record is cleared at the start of each pass for this.
  for (int spins = 0; spins < kSpinsPerTheme; spins += stops()) {
    SCOPED_TRACE(fmt::format("after {} spins", spins));
    forget();
    // Clears what the room opened on entry or the last round left behind, as spinBtn can be
    // pressed only at rest.
    ASSERT_NO_FATAL_FAILURE(playOut());
    game.tap("spinBtn");
    ASSERT_TRUE(round().isRolling());
    ASSERT_NO_FATAL_FAILURE(playOut());
    ASSERT_TRUE(showsTheServersChips()) << game.text("chipsTxt") << " for " << serverPlayer().chips;
  }
}

INSTANTIATE_TEST_SUITE_P(Theme, LongPlay, testing::ValuesIn(server::slotThemes()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace app::solt1
