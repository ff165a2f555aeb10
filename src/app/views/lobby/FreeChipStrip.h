// The middle of the lobby's bottom bar: the wait for the next free chips, and the cycle of five collections.
#pragma once

#include <functional>

#include "app/views/View.h"

namespace app::lobby {

class FreeChipStrip {
public:
  explicit FreeChipStrip(View& screen);

  void countDown(double seconds);
  /// Sets off the bursts of a collection, and calls when its chips have flown to the top bar.
  void celebrate(std::function<void()> onArrival);

private:
  void showWait();
  void showCycle();

  View& screen_;
};

}  // namespace app::lobby
