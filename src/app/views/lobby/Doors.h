// The lobby's doors to the boxes of the other features, and the badges on those doors.
#pragma once

#include <cstdint>

#include "app/views/View.h"

namespace app::lobby {

class Doors {
public:
  explicit Doors(View& screen);

  /// What a lobby opens unasked as it is built.
  void greet();
  void showMailBadge();
  /// Does what a daily task asks for.
  void goToTask(std::int64_t id);

private:
  void showBadge(std::string_view badge, std::string_view label, int count);
  void blinkTasks();

  View& screen_;
  bool lampsTurned_ = false;
};

}  // namespace app::lobby
