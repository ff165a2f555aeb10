/*
 * Scrolls by moving one inner node that holds the items, so the offset is worked out from that
 * node's position instead of being stored. A drag runs through beginDrag, drag and endDrag, which
 * hands the measured speed to the subclass's settle, while the wheel goes through turnWheel to
 * step. Changes among the items lead to rearrange, where the subclass places them and the offset
 * is brought back into range.
 */
#include "engine/widgets/Scroller.h"

#include "engine/actions/cca.h"
#include "engine/draw/Canvas.h"

namespace engine {
namespace {

/// The share of a finger's way that the content follows beyond its ends.
constexpr float kOverpull = 0.4f;
/// The time over which the speed of a drag is averaged.
constexpr double kSpeedWindow = 0.06;

}  // namespace

class Scroller::Inner final : public Node {
public:
  Inner(Stage& stage, Scroller& scroller) : Node(stage), scroller_(scroller) { setCascade(true); }

private:
  void onChildrenChanged() override { scroller_.rearrange(); }

  Scroller& scroller_;
};

Scroller::Scroller(Stage& stage, Direction direction)
    : Panel(stage), inner_(add<Inner>(*this)), direction_(direction) {
  makeControl(true);
}

void Scroller::setSize(Size size) {
  Panel::setSize(size);
  rearrange();
  jumpTo(0);
}

void Scroller::setDirection(Direction direction) {
  direction_ = direction;
  rearrange();
  jumpTo(0);
}

float Scroller::offset() const {
  // Vertical content starts with its top at the view's top: 500 high in a view of 200, it lies at
  // y -300 for offset 0 and at y 0 for offset 300.
  return isVertical() ? inner_.position().y + largestOffset() : -inner_.position().x;
}

void Scroller::setOffset(float offset) {
  inner_.setPosition(isVertical() ? Vec2{0, offset - largestOffset()} : Vec2{-offset, 0});
}

void Scroller::drawTree(Canvas& canvas, const Transform& toWorld, Color color) const {
  const auto within = [&](const Rect& area) {
    const Canvas::Reach reach(canvas, toWorld.apply(area));
    Panel::drawTree(canvas, toWorld, color);
  };
  const Rect view = Rect::of(size());
  if (canvas.isAsking()) {
    within(view);
  } else {
    Panel::drawTree(canvas, toWorld, color);
  }
  // The view and one more length on both sides: a view 200 high gives a band from -200 to 400.
  const Rect near = isVertical() ? Rect{view.x, view.y - view.height, view.width, 3 * view.height}
                                 : Rect{view.x - view.width, view.y, 3 * view.width, view.height};
  canvas.askAhead([&] { within(near); });
}

void Scroller::rearrange() {
  // Placing items can itself report a change, which would otherwise come back here without end.
  if (std::exchange(arranging_, true)) return;
  // Read before the resize, because a vertical offset depends on the inner node's size.
  const float kept = offset();
  inner_.setSize(arrangeItems());
  setOffset(std::clamp(kept, 0.f, std::max(largestOffset(), 0.f)));
  arranging_ = false;
}

void Scroller::jumpTo(float offset) {
  glide_.stop();
  setOffset(offset);
}

void Scroller::glideTo(float offset, double seconds) {
  glide_.stop();
  goal_ = offset;
  glide_ = everyFrame([this, from = this->offset(), offset, seconds, elapsed = 0.0](double step) mutable {
    elapsed += step;
    // The cube of the time left slows the glide: halfway through, 0.125 of the way remains. At the
    // end the max makes it exactly 0, which stops the task.
    const auto left = static_cast<float>(std::pow(std::max(1 - elapsed / seconds, 0.0), 3));
    // The content may have shrunk since the glide began.
    setOffset(std::lerp(std::min(offset, largestOffset()), from, left));
    if (left == 0) glide_.stop();
  });
}

bool Scroller::wantsDrag(Vec2 movement) const {
  const bool upright = std::abs(movement.y) > std::abs(movement.x);
  return takesTouches() && upright == isVertical() && (bounce_ || largestOffset() > 0);
}

// A wheel turns a vertical list by its y, and a row or pages by x, or by y on a wheel that has no x: turned
// towards the player, it brings what lies further on.
bool Scroller::turnWheel(Vec2 notches) {
  const float forward = isVertical() || notches.x == 0 ? -notches.y : notches.x;
  if (!takesTouches() || forward == 0 || largestOffset() <= 0) return false;
  // Judged by the goal, not the present offset, so that quick notches add up and a list already
  // bound for its end lets the wheel pass on.
  const float at = goal();
  if (forward < 0 ? at <= 0 : at >= largestOffset()) return false;
  step(forward);
  return true;
}

void Scroller::beginDrag() {
  glide_.stop();
  dragged_ = true;
  speed_ = 0;
  speedometer_ = everyFrame([this, last = offset()](double seconds) mutable {
    const float moved = offset() - std::exchange(last, offset());
    if (seconds <= 0) return;
    // A step of 0.015 seconds moves the average a quarter of the way to the newest speed; one of
    // 0.06 or longer replaces it.
    speed_ = std::lerp(speed_, static_cast<float>(moved / seconds),
                       static_cast<float>(std::min(seconds / kSpeedWindow, 1.0)));
  });
}

void Scroller::drag(Vec2 from, Vec2 to) {
  // Both points are converted first, so the content keeps up with the finger in a scaled view.
  const Vec2 movement = fromWorld(to) - fromWorld(from);
  const float wanted = offset() + (isVertical() ? movement.y : -movement.x);
  const float inside = std::clamp(wanted, 0.f, largestOffset());
  // With bounce, a pull from offset 0 to -10 gives only -4; without it, the content stops at the
  // end.
  setOffset(wanted == inside || !bounce_ ? inside : std::lerp(offset(), wanted, kOverpull));
}

void Scroller::endDrag() {
  dragged_ = false;
  speedometer_.stop();
  settle(speed_);
}

}  // namespace engine
