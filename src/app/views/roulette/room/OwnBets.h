// The player's bets of the round with their stacks. The screen runs ahead of the server: each change is shown
// at once and sent as the whole list, and what the server answers is the truth.
#pragma once

#include <functional>
#include <utility>

#include "app/views/roulette/room/ChipLayer.h"

namespace app::roulette {

class OwnBets {
public:
  using StackHandler = std::function<void(ChipsItem&, const engine::Touch&)>;

  /// `rounds` is the screen's round number.
  OwnBets(RoomView& screen, ChipLayer& layer, const int& rounds);

  Amount total() const { return table_.getTotalBetNum(); }
  void onStackTouched(StackHandler handler) { stackHandler_ = std::move(handler); }
  void setChipsEnable(bool enabled);

  void add(int area, Amount amount);
  void withdraw(int area);
  /// Sends the bets on the table, unless the server has them already.
  void sendBet();
  /// Brings the stacks in line with what the server holds.
  void reconcile(const BetMap& held);

  /// Keeps this round's bets, if there are any, to be repeated later.
  void remember();
  bool canRepeat() const { return !mLastBet.empty(); }
  void repeat();

  /// For the payout. The bets still count until they are forgotten.
  Stacks takeStacks() { return std::exchange(mBetsChips, {}); }
  /// Forgets the bets and their stacks; taking those off the table is the caller's.
  void forget();

private:
  void place(int area, Amount amount, std::optional<engine::Vec2> start = {});
  void showTotal();

  RoomView& screen_;
  ChipLayer& layer_;
  TableItem& table_;
  const int& rounds_;
  StackHandler stackHandler_;
  Stacks mBetsChips;  ///< Has the areas and amounts of the table's bets, until the payout.
  BetMap mCurBets;    ///< As last sent to the server, or reported by it.
  BetMap mLastBet;
};

}  // namespace app::roulette
