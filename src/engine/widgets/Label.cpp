#include "engine/widgets/Label.h"

namespace engine {

Label::Label(Stage& stage, std::string_view font, std::string_view text)
    : Widget(stage), font_(font), text_(text) {
  setAnchor(kAnchorCenter);
}

void Label::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setFont(std::string_view path) {
  if (path == font_) return;
  font_ = path;
  refresh();
}

void Label::setWrapWidth(float width) {
  if (std::exchange(wrapWidth_, width) != width) refresh();
}

void Label::setAlign(Align align) {
  if (std::exchange(align_, align) != align) refresh();
}

void Label::setFitWidth(float width) {
  if (std::exchange(fitWidth_, width) != width) refresh();
}

void Label::refresh() {
  const Size natural = typeset();
  shrink_ = fitWidth_ > 0 && natural.width > fitWidth_ ? fitWidth_ / natural.width : 1;
  setSize({natural.width * shrink_, natural.height * shrink_});
}

}  // namespace engine
