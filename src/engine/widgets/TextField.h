// A line of text that the player can type into after tapping it.
#pragma once

#include <functional>
#include <string>

#include "engine/widgets/TextLabel.h"

namespace engine {

class TextField final : public Widget {
public:
  TextField(Stage& stage, float fontSize, std::string_view font = kSystemFont);

  const std::string& text() const { return text_; }
  /// Cut to the limit.
  void setText(std::string_view text);
  void setPlaceholder(std::string_view placeholder);
  /// In characters.
  void setLimit(std::size_t limit);
  void setAlign(Align align);
  void setSize(Size size) override;

  /// Input ends with Enter, Escape or a touch elsewhere, and when the field is hidden.
  void onInputEnded(std::function<void()> handler) { inputEnded_ = std::move(handler); }

private:
  friend class InputRouter;

  void touched(const Touch& touch) override;
  void setFocused(bool focused);
  void type(std::string_view text);
  void eraseLast();
  void refresh();

  TextLabel& label_;
  Widget& caret_;
  std::string text_;
  std::string placeholder_;
  std::size_t limit_ = std::string::npos;
  Align align_ = Align::Start;
  std::function<void()> inputEnded_;
};

}  // namespace engine
