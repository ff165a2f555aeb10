// A bar that uncovers a share of its picture.
#pragma once

#include "engine/widgets/Sprite.h"

namespace engine {

class LoadingBar : public Sprite {
public:
  enum class Direction { Right, Left, Up };

  using Sprite::Sprite;

  float percent() const { return percent_; }
  /// Held between 0 and 100.
  void setPercent(double percent);
  /// `part` of `whole`; a whole of 0 or less leaves the bar empty.
  void setProgress(double part, double whole) { setPercent(whole > 0 ? part * 100 / whole : 0); }
  void setDirection(Direction direction) { direction_ = direction; }

protected:
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

private:
  float percent_ = 100;
  Direction direction_ = Direction::Right;
};

}  // namespace engine
