/*
 * Draws the picture at its full size under a clip that covers only the filled share, so progress
 * uncovers it rather than squeezing it.
 */
#include "engine/widgets/LoadingBar.h"

#include "engine/draw/Canvas.h"

namespace engine {

void LoadingBar::setPercent(double percent) {
  // NaN fails the comparison and so gives 0.
  percent_ = percent > 0 ? static_cast<float>(std::min(percent, 100.0)) : 0;
}

void LoadingBar::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  Rect filled = Rect::of(size());
  (direction_ == Direction::Up ? filled.height : filled.width) *= percent_ / 100;
  if (direction_ == Direction::Left) filled.x = size().width - filled.width;
  const Canvas::Clip clip(canvas, toWorld.apply(filled));
  Sprite::draw(canvas, toWorld, color);
}

}  // namespace engine
