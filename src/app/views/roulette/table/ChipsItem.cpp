/*
 * Shows a bet's stack and animates it through its life. The label starts out transparent, so
 * setAmount alone changes its text unseen; runChipsNumAction flashes it and grow leaves it on.
 */
#include "app/views/roulette/table/ChipsItem.h"

#include <fmt/format.h>

#include "app/gex/ex.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

constexpr double kLabelStay = 0.5;
constexpr double kLabelFade = 0.5;
constexpr double kPileStep = 0.05;
constexpr double kLongestGrowth = 0.5;
constexpr float kChipThickness = 2;

constexpr engine::Vec2 heightOf(int chips) {
  return {0, kChipThickness * static_cast<float>(chips)};
}

}  // namespace

std::string chipPicture(int seatNo) {
  return fmt::format("roulette_chips_0{}.png", seatNo);
}

ChipsItem::ChipsItem(const Origin& origin, const protocol::BetKind& kind, int seatNo)
    : View(origin), kind_(kind), mNo(seatNo), chip_(sprite("chips")), numBack_(node("numBack")) {
  setName(std::to_string(kind.id));
  chip_.setName(name());
  chip_.setPicture(chipPicture(seatNo));
  numBack_.setOpacity(0);
}

void ChipsItem::setAmount(Amount amount) {
  amount_ = amount;
  label("num").setText(ex::getMoneyStr(amount));
}

void ChipsItem::runChipsNumAction(Amount amount) {
  setAmount(amount);
  // Ends a fade still running from an earlier amount, so that the new one gets its full time.
  showLabel();
  numBack_.runAction(cca::seq({cca::delay(kLabelStay), cca::fadeOut(kLabelFade)}));
}

// To be called once per stack, as it multiplies the amount in place. At odds of 35, a stake of 100
// becomes 3600.
void ChipsItem::grow() {
  const int copies = kind_.odds + 1;
  // Small piles rise by 0.05 seconds a chip. With 36 copies the step shrinks to about 0.014, so
  // the pile is done in half a second.
  const double step = std::min(kPileStep, kLongestGrowth / copies);
  for (int level = 1; level <= copies; ++level) after(level * step, [this, level] { pileChip(level); });

  setAmount(amount_ * copies);
  numBack_.setPosition(numBack_.position() + heightOf(copies));
  showLabel();
}

void ChipsItem::flyTo(engine::Vec2 place, double seconds) {
  runAction(cca::moveTo(seconds, place));
}

void ChipsItem::leaveFor(engine::Vec2 place, double seconds) {
  // The stack removes itself on arrival, so pointers to it must not be used after that.
  runAction(cca::seq({cca::moveTo(seconds, place), cca::removeSelf()}));
}

void ChipsItem::showLabel() {
  numBack_.stopAllActions();
  numBack_.setOpacity(255);
}

void ChipsItem::pileChip(int level) {
  add<engine::Sprite>(chip_.pictureName()).setPosition(chip_.position() + heightOf(level));
}

}  // namespace app::roulette
