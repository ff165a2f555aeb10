// The fixture of journeys to a slot room's popups.
#pragma once

#include "app/slots/SlotTest.h"

namespace app::solt1 {

class PopupTest : public SlotTest {
protected:
  /// Spins by hand until the outcome shows that node.
  void spinTo(Outcome outcome, std::string_view shown) {
    stage(outcome);
    game.tap("spinBtn");
    game.untilShown(shown);
  }

  /// The round is over if the next spin reaches the server.
  void expectToSpinAgain() {
    untilIdle();
    forget();
    game.tap("spinBtn");
    game.wait(2.5);
    EXPECT_EQ(sent("bet"), 1u);
  }
};

}  // namespace app::solt1
