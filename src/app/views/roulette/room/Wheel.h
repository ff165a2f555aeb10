// The spin: the wheel comes down over the table, the ball rolls into the pocket that the server has named,
// the number is called, and the wheel goes up again.
#pragma once

#include <functional>

#include "app/views/roulette/room/RoomView.h"

namespace app::roulette {

class Wheel {
public:
  explicit Wheel(RoomView& screen);

  void spin(const protocol::Pocket& pocket, std::function<void()> onGone);

private:
  void reset();
  void launchBall(const protocol::Pocket& pocket);
  void reveal(const protocol::Pocket& pocket);

  RoomView& screen_;
  engine::Node& overlay_;
  engine::Node& wheel_;
  engine::Node& holder_;  ///< A child of the wheel, so its turn is relative to the pockets.
  engine::Node& ball_;
  engine::Sprite& disc_;
  engine::Label& number_;
};

}  // namespace app::roulette
