// The lobby's top bar: the player's avatar, levels and chips, and the special offer's countdown.
#pragma once

#include "app/views/View.h"

namespace app::lobby {

class PlayerStrip {
public:
  explicit PlayerStrip(View& screen) : screen_(screen) {}

  /// All but the chips, which move only when they are told to count.
  void showPlayer();
  void countDownOffer(double seconds);

  /// Counts the chips label to the player's chips, in place of any count under way.
  void chipsAnimation();
  /// A slower count with a pulse, beside any that is under way.
  void pulseChips();
  void flipAvatar();

private:
  View& screen_;
  Amount mchips = 0;  ///< What the chips label last counted to.
};

}  // namespace app::lobby
