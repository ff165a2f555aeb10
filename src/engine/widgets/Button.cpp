/*
 * Chooses the look at each draw from the enabled flag and the press that the touch handling keeps.
 * Disabled goes before pressed.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr Color kPressedShade{200, 200, 200};
constexpr Color kDisabledShade{120, 120, 130};

}  // namespace

Button::Button(Stage& stage, std::string_view picture) : Sprite(stage, picture) {
  makeControl(true);
}

void Button::setPressedPicture(std::string_view name) {
  pressedPicture_ = stage().assets().picture(name);
}

void Button::setDisabledPicture(std::string_view name) {
  disabledPicture_ = stage().assets().picture(name);
}

void Button::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (enabled_ && !isPressed()) return Sprite::draw(canvas, toWorld, color);
  const auto& picture = enabled_ ? pressedPicture_ : disabledPicture_;
  // A state picture with the normal one's name would show no difference, so it counts as missing
  // and the normal picture is shaded instead.
  if (picture && picture->name != pictureName()) return drawPicture(*picture, canvas, toWorld, color);
  Sprite::draw(canvas, toWorld, color * (enabled_ ? kPressedShade : kDisabledShade));
}

}  // namespace engine
