// The stacks of the other seats, which fly between a seat's panel and the table as its bets come and go.
#pragma once

#include <utility>

#include "app/views/roulette/room/ChipLayer.h"
#include "app/views/roulette/room/SeatPanels.h"

namespace app::roulette {

class OtherBets {
public:
  OtherBets(RoomView& screen, ChipLayer& layer, const SeatPanels& seats)
      : screen_(screen), layer_(layer), seats_(seats) {}

  /// A seat that the list leaves out keeps its stacks.
  void reconcile(const std::vector<protocol::SeatBets>& list);

  /// For the payout, by seat number.
  std::map<int, Stacks> takeStacks() { return std::exchange(mSeatChips, {}); }
  /// Forgets the stacks; taking them off the table is the caller's.
  void forget() { mSeatChips.clear(); }

private:
  void reconcileSeat(int no, const BetMap& held);

  RoomView& screen_;
  ChipLayer& layer_;
  const SeatPanels& seats_;
  std::map<int, Stacks> mSeatChips;
};

}  // namespace app::roulette
