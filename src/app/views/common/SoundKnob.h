// The sound switch of a menu: a ball that slides on a green and a red track, which lie on each other.
#pragma once

#include "app/views/View.h"

namespace app {

struct SoundKnob {
  engine::Vec2 on;   ///< The ball's place while there is music,
  engine::Vec2 off;  ///< and while there is none.
  int lowestZ = 0;   ///< Of the covered track; the other track and the ball come next.

  /// Applies the stored switches, and shows that of the music alone.
  void update(View& menu) const;
};

}  // namespace app
