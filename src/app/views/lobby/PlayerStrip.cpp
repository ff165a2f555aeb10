/*
 * Writes the player's state into the nodes of the screen it was given and animates the chips and
 * the avatar. mchips holds the amount that the last count aimed at; both counting methods start
 * from it and move it to the user's present chips, so that successive counts join up.
 */
#include "app/views/lobby/PlayerStrip.h"

#include <utility>

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

constexpr int kCountSteps = 17;
constexpr double kCountSeconds = 1;
constexpr double kPulseSeconds = 2.2;
constexpr float kChipsScale = 0.8f;
constexpr double kHalfFlipSeconds = 0.3;

}  // namespace

void PlayerStrip::showPlayer() {
  const User& user = screen_.user();
  screen_.label("lvTxt").setText(std::to_string(user.lv));
  screen_.label("viplv").setText(std::to_string(user.vipLv));
  screen_.sprite("head").setPicture(catalog::avatar(screen_.getApp(), user.pic));
  screen_.bar("expBar").setProgress(static_cast<double>(user.exp), static_cast<double>(user.expMax));
  screen_.label("expText").setText(fmt::format("{}/{}", user.exp, user.expMax));
}

void PlayerStrip::countDownOffer(double seconds) {
  double& left = screen_.netData().mPushTime;
  // The time left lives in NetData, where each lobby reply overwrites it; between replies it
  // shrinks here by the seconds of each frame.
  left -= seconds;
  screen_.label("pushTime").setText(ex::getTimeStr1(left));
}

void PlayerStrip::chipsAnimation() {
  engine::Label& chips = screen_.label("chipsTxt");
  chips.stopAllActions();
  // A pulse may have been stopped at its height.
  chips.setScale(kChipsScale);
  // The exchange gives the old target and stores the new one: after a count to 500, with the user
  // now at 800, the label runs from 500 to 800 and mchips becomes 800.
  const Amount from = std::exchange(mchips, screen_.user().chips);
  chips.runAction(ex::getLabelNumAc(chips, from, mchips, kCountSteps, kCountSeconds));
}

void PlayerStrip::pulseChips() {
  engine::Label& chips = screen_.label("chipsTxt");
  const Amount from = std::exchange(mchips, screen_.user().chips);
  chips.runAction(ex::getLabelNumAcScale(chips, from, mchips, kCountSteps, kPulseSeconds));
}

// Seen from the front, a turn about the upright axis is a width that follows a sine.
void PlayerStrip::flipAvatar() {
  engine::Node& front = screen_.node("head");
  engine::Node& back = screen_.node("head0");
  const float scale = front.scale().y;
  front.setScale(scale);
  back.setScale({0, scale});
  const auto turnAway = cca::sineIn(cca::scaleTo(kHalfFlipSeconds, 0, scale));
  const auto turnUp = cca::sineOut(cca::scaleTo(kHalfFlipSeconds, scale));
  // One sequence on the front drives both sides: in 0.3 seconds it narrows to nothing and is
  // hidden, and only then is the back shown and widened for another 0.3 seconds.
  front.runAction(cca::seq({turnAway, cca::hide(), cca::targeted(cca::seq({cca::show(), turnUp}), back)}));
}

}  // namespace app::lobby
