#include "engine/widgets/TextLabel.h"

#include <algorithm>

#include "engine/scene/Stage.h"

namespace engine {

TextLabel::TextLabel(Stage& stage, float fontSize, std::string_view text, std::string_view font)
    : Label(stage, font, text), fontSize_(fontSize) {
  refresh();
}

Size TextLabel::typeset(std::string_view text) {
  Assets& assets = stage().assets();
  rendered_ = assets.renderText(font(), fontSize_, std::string(text), wrapWidth(), align());
  // Every glyph in colour stands above U+2000, where the first byte of a character is 0xE2 or more.
  const bool mayHaveColours =
      std::ranges::any_of(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0xE2; });
  colours_ = rendered_ && mayHaveColours
                 ? assets.renderText(font(), fontSize_, std::string(text), wrapWidth(), align(), true)
                 : std::nullopt;
  return rendered_ ? rendered_->size : Size{0, fontSize_};
}

// What a typeface of this size takes from one line to the next, near enough.
float TextLabel::lineHeight() const {
  return fontSize_ * 1.2f;
}

void TextLabel::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  if (rendered_) canvas.draw(*rendered_, Rect::of(rendered_->size), {toWorld * fitting(), color});
  if (colours_)
    canvas.draw(*colours_, Rect::of(colours_->size),
                {toWorld * fitting(), {color.a, color.a, color.a, color.a}});
}

}  // namespace engine
