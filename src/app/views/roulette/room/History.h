// The last ten results, oldest at the left.
#pragma once

#include <vector>

#include "app/views/roulette/room/RoomView.h"

namespace app::roulette {

/// "00" for the double zero.
std::string pocketText(const protocol::Pocket& pocket);

class History {
public:
  explicit History(RoomView& screen);

  void add(const protocol::Pocket& pocket);
  /// Black numbers are yellow, to be read on the dark bar.
  static engine::Color getWinColor(protocol::PocketColor color);

private:
  void show();

  RoomView& screen_;
  std::vector<protocol::Pocket> mLastWinNum;
};

}  // namespace app::roulette
