/*
 * Fills the background beneath the sprite's own picture, and can hold a clip around the drawing of
 * its whole subtree.
 */
#include "engine/widgets/Panel.h"

#include "engine/draw/Canvas.h"

namespace engine {

Panel::Panel(Stage& stage, Size size) : Sprite(stage) {
  setAnchor({});
  // Sprite::setSize marks the size as the panel's own, so a later picture leaves it alone.
  if (size != Size{}) Sprite::setSize(size);
}

void Panel::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  canvas.fill(Rect::of(size()), {toWorld, background_ * color});
  Sprite::draw(canvas, toWorld, color);
}

void Panel::drawTree(Canvas& canvas, const Transform& toWorld, Color color) const {
  std::optional<Canvas::Clip> clip;
  if (clipping_) clip.emplace(canvas, toWorld.apply(Rect::of(size())));
  Sprite::drawTree(canvas, toWorld, color);
}

}  // namespace engine
