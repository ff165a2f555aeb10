/*
 * Holds a shared picture and draws it over the sprite's size, mirrored or sliced on request. The
 * size follows the picture until setSize is called.
 */
#include "engine/widgets/Sprite.h"

#include "engine/scene/Stage.h"

namespace engine {

Sprite::Sprite(Stage& stage, std::string_view picture) : Widget(stage) {
  setAnchor(kAnchorCenter);
  setPicture(picture);
}

void Sprite::setPicture(std::string_view name) {
  // A picture that came back null has the empty name, so asking for it again repeats the lookup.
  if (name == pictureName()) return;
  picture_ = name.empty() ? nullptr : stage().assets().picture(name);
  // Calls the node's setSize, since the sprite's own would set ownSize_ and stop later pictures
  // from setting the size.
  if (picture_ && !ownSize_) Node::setSize(picture_->size);
}

std::string_view Sprite::pictureName() const {
  return picture_ ? std::string_view(picture_->name) : std::string_view();
}

void Sprite::setSize(Size size) {
  ownSize_ = true;
  Node::setSize(size);
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (picture_) drawPicture(*picture_, canvas, toWorld, color);
}

void Sprite::drawPicture(const Picture& picture, Canvas& canvas, const Transform& toWorld,
                         Color color) const {
  Paint paint{toWorld, color, blend_};
  // Maps x to width - x, so at a width of 100 the point 30 lands on 70 and the picture stays in
  // place.
  if (flipX_) paint.toWorld = paint.toWorld * Transform{{-1, 0}, {0, 1}, {size().width, 0}};
  if (flipY_) paint.toWorld = paint.toWorld * Transform{{1, 0}, {0, -1}, {0, size().height}};
  if (slice_ && size() != picture.size) return canvas.drawSliced(picture, *slice_, Rect::of(size()), paint);
  canvas.draw(picture, Rect::of(size()), paint);
}

}  // namespace engine
