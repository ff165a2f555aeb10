#include "engine/widgets/Label.h"

#include <algorithm>

#include "base/Utf8.h"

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

void Label::setSmallestLine(float height) {
  if (std::exchange(smallestLine_, height) != height) refresh();
}

void Label::setWords(bool words) {
  if (std::exchange(words_, words) != words) refresh();
}

// Shrinking keeps the whole text while it stays legible; past that, words keep the largest beginning that
// fits at the smallest size, so that a long name still reads as its first letters. A figure is never cut, for
// its beginning would read as another figure: it shrinks on, and its layout must leave it room.
void Label::refresh() {
  shown_ = text_;
  Size natural = typeset(shown_);
  shrink_ = 1;
  if (fitWidth_ > 0 && natural.width > fitWidth_) {
    const float line = lineHeight();
    const bool floored = words_ && line > 0 && smallestLine_ > 0;
    const float smallest = floored ? std::min(1.0f, smallestLine_ / line) : 0;
    shrink_ = std::max(fitWidth_ / natural.width, smallest);
    if (natural.width * shrink_ > fitWidth_ + 0.01f) {
      const float room = fitWidth_ / shrink_;
      std::size_t low = 0;  // characters known to fit, with the ellipsis
      std::size_t high = base::utf8::length(text_);
      while (low + 1 < high) {
        const std::size_t middle = (low + high) / 2;
        (shorten(middle).width <= room ? low : high) = middle;
      }
      natural = shorten(low);
    }
  }
  setSize({natural.width * shrink_, natural.height * shrink_});
}

Size Label::shorten(std::size_t count) {
  std::string_view kept = base::utf8::prefix(text_, count);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  shown_ = std::string(kept) + std::string(ellipsis());
  return typeset(shown_);
}

}  // namespace engine
