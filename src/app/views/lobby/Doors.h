// The lobby's doors to the boxes of the other features, and the badges on those doors.
#pragma once

#include <cstdint>

#include "app/views/View.h"

namespace app {
class Watching;
}

namespace app::lobby {

class Doors {
public:
  explicit Doors(View& screen);

  /// Opens what a new lobby shows unasked; each box lies above the one before.
  void greet();
  void showMailBadge();
  /// Takes the player to where a daily task is done.
  void goToTask(std::int64_t id);

private:
  template <class Box>
  void lead(std::string_view button);
  void advise();
  void showBadge(std::string_view badge, std::string_view label, int count);
  void blinkTasks();

  View& screen_;
  Watching& videos_;
  bool lampsTurned_ = false;
};

}  // namespace app::lobby
