// Clears the table after a spin: losing stacks are swept away, and then, seat by seat, winning ones grow by
// their odds and fly to their owner. It only illustrates; the wins themselves are the server's.
#pragma once

#include "app/views/roulette/room/ChipLayer.h"
#include "app/views/roulette/room/SeatPanels.h"

namespace app::roulette {

/// Nothing when the result has no entry for the seat.
std::optional<Amount> winOf(const protocol::RouletteResult& result, int seatNo);

class Payout {
public:
  Payout(RoomView& screen, const ChipLayer& layer, const SeatPanels& seats)
      : screen_(screen), layer_(layer), seats_(seats) {}

  /// Sends every stack on its way, at the end of which it removes itself. Gives the length of the display.
  double run(const protocol::RouletteResult& result, const Stacks& own, const std::map<int, Stacks>& others);

private:
  struct Turn {
    int pocket;
    double delay;
    engine::Vec2 owner;
    bool isOwn;
  };

  void settle(const Stacks& stacks, const Turn& turn);

  RoomView& screen_;
  const ChipLayer& layer_;
  const SeatPanels& seats_;
};

}  // namespace app::roulette
