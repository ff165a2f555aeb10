// A container with an optional background colour or picture. With touch on it swallows the touches on it.
#pragma once

#include "engine/widgets/Sprite.h"

namespace engine {

class Panel : public Sprite {
public:
  explicit Panel(Stage& stage, Size size = {});

  /// The colour's alpha is the background's own opacity, which children do not take on.
  void setBackground(Color color) { background_ = color; }
  void setClipping(bool clipping) { clipping_ = clipping; }
  bool clipsChildren() const override { return clipping_; }

protected:
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;
  void drawTree(Canvas& canvas, const Transform& toWorld, Color color) const override;

private:
  Color background_{.a = 0};
  bool clipping_ = false;
};

/// A rectangle of one colour.
class ColorLayer : public Panel {
public:
  ColorLayer(Stage& stage, Color color, Size size) : Panel(stage, size) { setBackground(color); }
};

}  // namespace engine
