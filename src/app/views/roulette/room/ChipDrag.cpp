/*
 * Runs a drag as a small state machine: load_ is set from the touch that begins it until the drop
 * or a cancel. Touches on bar chips and on the player's stacks both arrive at mChipdEvt, which
 * moves one shared sprite and tells the table what lies under it. The bets change only in release,
 * so a cancelled drag has nothing to undo but the look of the table.
 */
#include "app/views/roulette/room/ChipDrag.h"

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

using Phase = engine::Touch::Phase;

/// The chip rides above the finger, which would hide it.
constexpr engine::Vec2 kLift{0, 100};
constexpr double kChipLiftTime = 0.3;
constexpr double kStackLiftTime = 0.25;
constexpr engine::Vec2 kOffTheTable{0, 0};
constexpr engine::Color kGreyedOut{126, 126, 126};

}  // namespace

ChipDrag::ChipDrag(RoomView& screen, TableItem& table, OwnBets& bets)
    : screen_(screen),
      table_(table),
      bets_(bets),
      carried_(screen.sprite("chipsP")),
      ring_(screen.node("chipsFrame")) {
  carried_.hide();
  carried_.setPicture(chipPicture(screen.room().mSeatNo));
  for (std::size_t index = 0; index < buttons_.size(); ++index) setUpButton(index);
  bets.onStackTouched([this](ChipsItem& stack, const engine::Touch& touch) {
    mChipdEvt(touch, {.mCurChipsBtn = touch.target, .stack = stack});
  });
}

void ChipDrag::setUpButton(std::size_t index) {
  const std::vector<Amount>& values = screen_.room().mGameBase.chips;
  // A button without a value in the room's list gets 0, which refresh never enables: with two
  // values listed, the third button stays grey.
  const Amount value = index < values.size() ? std::clamp<Amount>(values[index], 0, kLargestBet) : 0;
  const int number = static_cast<int>(index) + 1;

  engine::Sprite& button = screen_.sprite(RoomView::numbered("chipsBtn", number));
  button.setPicture(fmt::format("roulette_chips_1{}.png", screen_.room().mSeatNo));
  button.onTouch([this, value](const engine::Touch& touch) {
    mChipdEvt(touch, {.mCurChipsBtn = touch.target, .value = value});
  });
  screen_.label(RoomView::numbered("chipsNum", number)).setText(ex::getMoneyStr(value));
  buttons_[index] = {&button, value};
}

void ChipDrag::setOpen(bool open) {
  open_ = open;
  if (!open) cancel();
}

void ChipDrag::refresh() {
  for (const auto& [button, value] : buttons_) {
    // With a cap of 500 and 450 already bet, a chip of 50 still fits and one of 100 does not.
    const bool fits = value > 0 && bets_.total() + value <= screen_.room().mGameBase.maxChips;
    button->setTouchEnabled(fits);
    button->setTint(fits ? engine::Color{} : kGreyedOut);
  }
  if (!load_) return;
  const engine::Widget* held = load_->mCurChipsBtn.get();
  if (!held || !held->isOnStage() || !held->takesTouches()) cancel();
}

void ChipDrag::mChipdEvt(const engine::Touch& touch, const Load& load) {
  if (touch.phase == Phase::Began && open_) begin(load);
  if (!load_) return;

  // A chip from the bar is lifted as soon as it is touched, a stack only at its first move. A mere
  // tap on a stack therefore keeps the drop point under the finger, and not 100 above it.
  if (touch.phase == Phase::Moved && !load_->mTouchMove) lift(kStackLiftTime);
  const engine::Vec2 point = carryTo(touch.place);
  if (touch.phase == Phase::Began || touch.phase == Phase::Moved) return table_.fousOn(point);
  // A finger that lifts away from where it came down cancels its touch, so that is a drop like any other.
  release(point);
}

void ChipDrag::begin(const Load& load) {
  load_ = load;
  carried_.show();
  ring_.stopAllActions();
  ring_.setScale(0);
  if (load.stack) return load.stack->chip().hide();
  lift(kChipLiftTime);
}

void ChipDrag::lift(double seconds) {
  load_->mTouchMove = true;
  ring_.runAction(cca::scaleTo(seconds, 1));
}

// Gives the chip's place in the world: the area that counts is the one under it, not under the finger.
engine::Vec2 ChipDrag::carryTo(engine::Vec2 finger) {
  const engine::Node& parent = *carried_.parent();
  carried_.setPosition(parent.fromWorld(finger) + (load_->mTouchMove ? kLift : engine::Vec2{}));
  return parent.toWorld(carried_.position());
}

// The cap is not checked here: the server's reply settles a bet that passes it.
void ChipDrag::release(engine::Vec2 point) {
  // Stack and amount are read before load_ is reset, and the amount also before withdraw takes the
  // stack off the table.
  ChipsItem* const stack = load_->stack.get();
  const Amount amount = stack ? stack->amount() : load_->value;
  load_.reset();
  carried_.hide();
  table_.fousOver(point);
  const std::optional<int> target = table_.mFousID;

  if (stack && target == stack->kind().id) {
    stack->chip().show();
    return stack->runChipsNumAction(amount);
  }
  // Moving a stack of 50 from area 3 to area 7, which holds 20, withdraws area 3 and brings area 7
  // to 70, all sent as one list. Off the table, a stack is just withdrawn, and a bar chip changes
  // nothing, so sendBet sends nothing.
  if (stack) bets_.withdraw(stack->kind().id);
  if (target) bets_.add(*target, amount);
  bets_.sendBet();
}

void ChipDrag::cancel() {
  if (!load_) return;
  if (load_->stack) load_->stack->chip().show();
  load_.reset();
  carried_.hide();
  table_.fousOver(kOffTheTable);
}

}  // namespace app::roulette
