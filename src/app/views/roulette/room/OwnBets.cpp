/*
 * Keeps three things in step: the stacks in mBetsChips, the amounts in the table's mFousIDs, and
 * mCurBets, the list that the server is taken to hold. Changes by hand touch the first two, and
 * sendBet then compares the amounts with mCurBets; reconcile overwrites all three.
 */
#include "app/views/roulette/room/OwnBets.h"

#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::roulette {

OwnBets::OwnBets(RoomView& screen, ChipLayer& layer, const int& rounds)
    : screen_(screen), layer_(layer), table_(layer.table()), rounds_(rounds) {
  showTotal();
}

void OwnBets::setChipsEnable(bool enabled) {
  for (const auto& [area, stack] : mBetsChips) stack->chip().setTouchEnabled(enabled);
}

void OwnBets::add(int area, Amount amount) {
  if (const auto found = mBetsChips.find(area); found != mBetsChips.end()) {
    found->second->runChipsNumAction(table_.mFousIDs[area] += amount);
  } else {
    place(area, amount);
    screen_.playRoomSound("BetLarge.mp3");
  }
  showTotal();
}

void OwnBets::withdraw(int area) {
  if (const auto taken = mBetsChips.extract(area)) taken.mapped()->removeFromParent();
  table_.mFousIDs.erase(area);
  showTotal();
}

void OwnBets::sendBet() {
  if (table_.mFousIDs == mCurBets) return;
  mCurBets = table_.mFousIDs;
  screen_.room().sendBet(toBetList(mCurBets), rounds_, screen_.room().mSeatNo);
}

void OwnBets::reconcile(const BetMap& held) {
  // A copy, because withdraw erases from mFousIDs and would break a loop over the map itself.
  const BetMap shown = table_.mFousIDs;
  for (const auto& [area, amount] : shown) {
    if (!held.contains(area)) withdraw(area);
  }
  for (const auto& [area, amount] : held) {
    if (shown.contains(area)) {
      mBetsChips[area]->setAmount(amount);
    } else {
      place(area, amount);
    }
  }
  // Setting mCurBets as well keeps the next sendBet from returning the server's own list to it.
  table_.mFousIDs = mCurBets = held;
  showTotal();
}

void OwnBets::remember() {
  // A round without bets keeps the bets of an earlier one.
  if (!mCurBets.empty()) mLastBet = mCurBets;
}

// Replaces the bets on the table, not adds to them, and sends the result once at the end.
void OwnBets::repeat() {
  while (!mBetsChips.empty()) withdraw(mBetsChips.begin()->first);
  for (const auto& [area, amount] : mLastBet) place(area, amount, layer_.placeOf("userBtn"));
  showTotal();
  sendBet();
}

void OwnBets::forget() {
  mBetsChips.clear();
  mCurBets.clear();
  table_.mFousIDs.clear();
  showTotal();
}

void OwnBets::place(int area, Amount amount, std::optional<engine::Vec2> start) {
  ChipsItem& stack = layer_.createBet(amount, area, screen_.room().mSeatNo, start);
  // The handler is looked up at each touch, not copied into the stack.
  stack.chip().onTouch([this, &stack](const engine::Touch& touch) { stackHandler_(stack, touch); });
  stack.runChipsNumAction(amount);
  mBetsChips[area] = &stack;
  table_.mFousIDs[area] = amount;
}

void OwnBets::showTotal() {
  screen_.label("totalBetNum").setText(ex::getMoneyStr(total()));
}

}  // namespace app::roulette
