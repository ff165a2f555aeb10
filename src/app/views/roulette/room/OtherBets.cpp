/*
 * Compares the bets reported for each other seat with the stacks already on the table, and changes
 * just the difference. The player's own seat is skipped here.
 */
#include "app/views/roulette/room/OtherBets.h"

#include "engine/widgets/Sprite.h"

namespace app::roulette {

void OtherBets::reconcile(const std::vector<protocol::SeatBets>& list) {
  for (const protocol::SeatBets& seat : list) {
    if (isSeatNo(seat.no) && seat.no != screen_.room().mSeatNo)
      reconcileSeat(seat.no, layer_.readBets(seat.bets));
  }
}

void OtherBets::reconcileSeat(int no, const BetMap& held) {
  const engine::Vec2 panel = layer_.placeOf(RoomView::numbered("seatUser", seats_.getIndex(no)));
  Stacks& stacks = mSeatChips[no];

  // With area 3 on the table and only area 5 reported, the stack on 3 flies back to the panel and
  // is forgotten here at once.
  std::erase_if(stacks, [&](const auto& entry) {
    const bool withdrawn = !held.contains(entry.first);
    if (withdrawn) entry.second->leaveFor(panel, ChipLayer::kFlightTime);
    return withdrawn;
  });
  for (const auto& [area, amount] : held) {
    // A new area gets a null entry here, which the branch below fills.
    ChipsItem*& stack = stacks[area];
    if (stack) {
      stack->setAmount(amount);
    } else {
      stack = &layer_.createBet(amount, area, no, panel);
      stack->chip().setTouchEnabled(false);
    }
  }
}

}  // namespace app::roulette
