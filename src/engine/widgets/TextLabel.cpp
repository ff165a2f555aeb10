#include "engine/widgets/TextLabel.h"

#include "engine/scene/Stage.h"

namespace engine {

TextLabel::TextLabel(Stage& stage, float fontSize, std::string_view text, std::string_view font)
    : Label(stage, font, text), fontSize_(fontSize) {
  refresh();
}

Size TextLabel::typeset(std::string_view text) {
  rendered_ = stage().assets().renderText(font(), fontSize_, std::string(text), wrapWidth(), align());
  return rendered_ ? rendered_->size : Size{0, fontSize_};
}

// What a typeface of this size takes from one line to the next, near enough.
float TextLabel::lineHeight() const {
  return fontSize_ * 1.2f;
}

void TextLabel::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (rendered_) canvas.draw(*rendered_, Rect::of(rendered_->size), {toWorld * fitting(), color});
}

}  // namespace engine
