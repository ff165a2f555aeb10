/*
 * Plays the spin as one timed sequence on the sliding panel, while wheel, holder and ball run
 * actions of their own beside it. The two stay in step because both take their times from
 * trackTime and kDropTime. onGone runs last, once the overlay is hidden.
 */
#include "app/views/roulette/room/Wheel.h"

#include "app/views/roulette/room/History.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

using protocol::Pocket;
using protocol::PocketColor;

constexpr double kSlideTime = 0.5;
// Sliding down and up by the same vector brings the panel back to where it started, ready for the
// next spin.
constexpr engine::Vec2 kSlideUp{0, engine::kDesignSize.height};

// In the holder: on the rim of the bowl, and in a pocket.
constexpr engine::Vec2 kBallOnTrack{217, 395};
constexpr engine::Vec2 kBallInPocket{217, 330};

// The ball runs backwards for three turns less its pocket's angle: fast on the track, then slower as it
// drops.
constexpr float kFullTurn = 360;
constexpr float kLongestRun = 3 * kFullTurn;
// At 270 degrees in 1.2 seconds the drop turns at 225 degrees a second, against about 333 on the
// track.
constexpr float kDropAngle = 270;
constexpr double kDropTime = 1.2;
constexpr double kTrackSecondsPerDegree = 0.003;

constexpr double kNumberGrowTime = 0.3;
constexpr double kCallDelay = 1;

// The pocket's angle is in hundredths of a degree. For 9000 the track part is 1080 - 90 - 270 =
// 720 degrees, which takes 2.16 seconds.
float trackAngle(const Pocket& pocket) {
  return kLongestRun - static_cast<float>(pocket.angle) / 100 - kDropAngle;
}

double trackTime(const Pocket& pocket) {
  return trackAngle(pocket) * kTrackSecondsPerDegree;
}

}  // namespace

Wheel::Wheel(RoomView& screen)
    : screen_(screen),
      overlay_(screen.node("turntableBack")),
      wheel_(screen.node("turntableNum")),
      holder_(screen.node("beadBack")),
      ball_(screen.node("bead")),
      disc_(screen.sprite("winNumBack")),
      number_(screen.label("winNum")) {
  overlay_.hide();
}

void Wheel::spin(const Pocket& pocket, std::function<void()> onGone) {
  reset();
  overlay_.show();
  screen_.node("panBack").runAction(cca::seq({
      cca::moveBy(kSlideTime, -kSlideUp),
      cca::callFunc([this, pocket] { launchBall(pocket); }),
      cca::delay(trackTime(pocket) + kDropTime),
      cca::callFunc([this, pocket] { reveal(pocket); }),
      cca::delay(screen_.variant().resultTime),
      cca::moveBy(kSlideTime, kSlideUp),
      cca::targeted(cca::hide(), overlay_),
      cca::callFunc(std::move(onGone)),
  }));
}

// The wheel turns forever once launched, even out of sight, so it is stopped here before its angle
// is set to zero.
void Wheel::reset() {
  wheel_.stopAllActions();
  wheel_.setRotation(0);
  holder_.setRotation(0);
  ball_.stopAllActions();
  ball_.setPosition(kBallOnTrack);
  number_.hide();
  disc_.hide();
}

void Wheel::launchBall(const Pocket& pocket) {
  screen_.playRoomSound("Spin_roulette.mp3");
  wheel_.runAction(cca::repeatForever(cca::rotateBy(screen_.variant().wheelTurnTime, kFullTurn)));
  holder_.runAction(cca::seq(
      {cca::rotateBy(trackTime(pocket), -trackAngle(pocket)), cca::rotateBy(kDropTime, -kDropAngle)}));
  // The ball moves inwards just as the holder starts its last 270 degrees, and the two end
  // together.
  ball_.runAction(cca::seq({cca::delay(trackTime(pocket)), cca::moveTo(kDropTime, kBallInPocket)}));
}

void Wheel::reveal(const Pocket& pocket) {
  number_.setText(pocketText(pocket));
  number_.show();
  number_.setScale(0);
  number_.runAction(cca::scaleTo(kNumberGrowTime, 1));
  // Delayed so that the colour, called at once below, is heard before the number.
  screen_.after(kCallDelay, [this, pocket] { screen_.callOut(pocketText(pocket) + ".mp3"); });

  if (!screen_.variant().discHasColor) return disc_.show();
  // The disc stays hidden, as reset left it.
  if (pocket.color == PocketColor::Green) return;
  const bool isRed = pocket.color == PocketColor::Red;
  disc_.setPicture(isRed ? "roulette_icon_1038.png" : "roulette_icon_1037.png");
  disc_.show();
  screen_.callOut(isRed ? "Red.mp3" : "Black.mp3");
}

}  // namespace app::roulette
