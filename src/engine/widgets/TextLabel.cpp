#include "engine/widgets/TextLabel.h"

#include "engine/scene/Stage.h"

namespace engine {

TextLabel::TextLabel(Stage& stage, float fontSize, std::string_view text, std::string_view font)
    : Label(stage, font, text), fontSize_(fontSize) {
  refresh();
}

Size TextLabel::typeset() {
  rendered_ = stage().assets().renderText(font(), fontSize_, text(), wrapWidth(), align());
  return rendered_ ? rendered_->size : Size{0, fontSize_};
}

void TextLabel::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (rendered_) canvas.draw(*rendered_, Rect::of(rendered_->size), {toWorld * fitting(), color});
}

}  // namespace engine
