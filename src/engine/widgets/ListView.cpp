#include "engine/widgets/ListView.h"

#include "engine/draw/Canvas.h"

namespace engine {
namespace {

/// A fling goes as far as its speed would carry it in this time, and takes three times as long to stop.
constexpr float kFlingSeconds = 0.25f;
constexpr double kSpringSeconds = 0.35;
constexpr double kNotchSeconds = 0.15;
constexpr float kBarThickness = 4;
constexpr Color kBarColor{255, 255, 255, 130};

}  // namespace

void ListView::setGap(float gap) {
  gap_ = gap;
  rearrange();
}

void ListView::setAlign(Align align) {
  align_ = align;
  rearrange();
}

Size ListView::arrangeItems() {
  float length = -gap_;
  for (const auto& item : content().children()) length += lengthOf(item->size()) + gap_;
  length = std::max(length, lengthOf(size()));

  float passed = 0;
  for (const auto& item : content().children()) {
    const Size own = item->size();
    const Vec2 corner = isVertical()
                            ? Vec2{(size().width - own.width) * shareOf(align_), length - passed - own.height}
                            : Vec2{passed, (size().height - own.height) * (1 - shareOf(align_))};
    item->setPosition(corner + item->anchor() * own.corner());
    passed += lengthOf(own) + gap_;
  }
  return isVertical() ? Size{size().width, length} : Size{length, size().height};
}

void ListView::settle(float speed) {
  const float wanted = offset() + speed * kFlingSeconds;
  const float goal = std::clamp(wanted, 0.f, largestOffset());
  glideTo(goal, goal == wanted ? 3 * kFlingSeconds : kSpringSeconds);
}

// A notch moves the list on by a row, as long as its items are on average, and never by more than it shows.
void ListView::step(float notches) {
  if (itemCount() == 0) return;
  float rows = 0;
  for (const auto& item : content().children()) rows += lengthOf(item->size()) + gap_;
  const float row = std::min(rows / static_cast<float>(itemCount()), lengthOf(size()));
  glideTo(std::clamp(goal() + notches * row, 0.f, largestOffset()), kNotchSeconds);
}

void ListView::drawTree(Canvas& canvas, const Transform& toWorld, Color color) const {
  Scroller::drawTree(canvas, toWorld, color);
  if (!scrollBar_ || !isMoving() || largestOffset() <= 0) return;

  const float window = lengthOf(size());
  const float length = window * window / (window + largestOffset());
  const float start = (window - length) * std::clamp(offset() / largestOffset(), 0.f, 1.f);
  canvas.fill(isVertical()
                  ? Rect{size().width - kBarThickness, window - start - length, kBarThickness, length}
                  : Rect{start, 0, length, kBarThickness},
              {toWorld, kBarColor * color});
}

}  // namespace engine
