/*
 * Keeps typed text and shows it through a child label with a blinking caret after it. Changes of
 * text, placeholder, limit, alignment or size end in refresh(), which lays out label and caret
 * anew. Typing and erasing both go through setText, so the limit holds for them too.
 */
#include "engine/widgets/TextField.h"

#include "base/Utf8.h"
#include "engine/actions/cca.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Panel.h"

namespace engine {
namespace {

constexpr int kPlaceholderOpacity = 110;
constexpr float kCaretWidth = 1.5f;
constexpr double kCaretBlinkSeconds = 0.5;

}  // namespace

TextField::TextField(Stage& stage, float fontSize, std::string_view font)
    : Widget(stage),
      label_(add<TextLabel>(fontSize, "", font)),
      caret_(add<ColorLayer>(Color{}, Size{kCaretWidth, fontSize})) {
  setAnchor(kAnchorCenter);
  makeControl(true);
  label_.setAnchor(kAnchorLeft);
  // What is being typed stays whole, for the caret stands after it.
  label_.setSmallestLine(0);
  caret_.setAnchor(kAnchorLeft);
  caret_.hide();
}

void TextField::setText(std::string_view text) {
  text_ = std::string(base::utf8::prefix(text, limit_));
  refresh();
}

void TextField::setPlaceholder(std::string_view placeholder) {
  placeholder_ = placeholder;
  refresh();
}

void TextField::setLimit(std::size_t limit) {
  limit_ = limit;
  // The view passed on points into text_ itself; setText builds a new string from it before
  // assigning.
  setText(text_);
}

void TextField::setAlign(Align align) {
  align_ = align;
  refresh();
}

void TextField::setSize(Size size) {
  Widget::setSize(size);
  label_.setFitWidth(size.width);
  refresh();
}

void TextField::touched(const Touch& touch) {
  if (touch.phase == Touch::Phase::Ended) stage().input().focus(this);
  Widget::touched(touch);
}

void TextField::setFocused(bool focused) {
  // Without this, a second focus in a row would add another blink loop to the one running.
  caret_.stopAllActions();
  caret_.setVisible(focused);
  if (focused) {
    caret_.runAction(cca::repeatForever(cca::seq({cca::delay(kCaretBlinkSeconds), cca::toggle()})));
  } else if (const auto handler = inputEnded_) {
    handler();
  }
}

void TextField::type(std::string_view text) {
  setText(std::string(text_).append(text));
}

void TextField::eraseLast() {
  setText(base::utf8::withoutLast(text_));
}

void TextField::refresh() {
  label_.setText(text_.empty() ? placeholder_ : text_);
  label_.setOpacity(text_.empty() ? kPlaceholderOpacity : 255);
  // The label's width is read only after its new text is set. If shareOf gives 0.5, an 80 wide
  // label in a 200 wide field starts at 60, with the caret at 140.
  const Vec2 start{(size().width - label_.size().width) * shareOf(align_), size().height / 2};
  label_.setPosition(start);
  caret_.setPosition(start + Vec2{text_.empty() ? 0 : label_.size().width, 0});
}

}  // namespace engine
