/*
 * Writes the player's data to the widgets of the screen and runs the counts of the chips.
 * `mSrcChips` is the amount that the last count was heading for, which the label may not have
 * reached yet; each count starts there, and catchUpChips() compares with it.
 */
#include "app/views/solt1/machine/PlayerStrip.h"

#include <utility>

#include "app/datas/User.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

constexpr int kCountSteps = 20;
constexpr double kCountSeconds = 1;
constexpr double kPulsingCountSeconds = 0.1;

}  // namespace

// `chipsScale_` reads `chips_`, so it must stay declared after it.
PlayerStrip::PlayerStrip(View& screen, std::string_view chipsLabel, std::string_view levelLabel)
    : screen_(screen),
      chips_(screen.label(chipsLabel)),
      level_(screen.label(levelLabel)),
      chipsScale_(chips_.scale()) {}

void PlayerStrip::refresh() {
  const User& player = screen_.user();
  level_.setText(std::to_string(player.lv));
  screen_.bar("expBar").setProgress(static_cast<double>(player.exp), static_cast<double>(player.expMax));
  screen_.label("winsTxt").setText(ex::getMoneyStr2(player.wins));
  screen_.sprite("flags").setPicture(catalog::flag(screen_.getApp(), player.flags));
  const std::string avatar = catalog::avatar(screen_.getApp(), player.pic);
  screen_.sprite("headIcon").setPicture(avatar);
  // Only a button has a pressed picture, which is kept the same as the normal one.
  if (auto* button = dynamic_cast<engine::Button*>(screen_.find("headIcon")))
    button->setPressedPicture(avatar);
}

void PlayerStrip::updateChips() {
  countChips(ex::getLabelNumAc, kCountSeconds);
}

void PlayerStrip::pulseChips() {
  countChips(ex::getLabelNumAcScale, kPulsingCountSeconds);
}

void PlayerStrip::catchUpChips() {
  if (mSrcChips != screen_.user().chips) updateChips();
}

void PlayerStrip::countChips(Count count, double seconds) {
  // After a count to 500, with 800 chips now, `from` is 500 and `mSrcChips` becomes 800.
  const Amount from = std::exchange(mSrcChips, screen_.user().chips);
  // A pulse that is stopped halfway can leave the label scaled, so its first size is restored
  // before the next count.
  chips_.stopAllActions();
  chips_.setScale(chipsScale_);
  chips_.setText(ex::getMoneyStr1(from));
  chips_.runAction(count(chips_, from, mSrcChips, kCountSteps, seconds));
}

}  // namespace app::solt1
