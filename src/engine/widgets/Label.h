// What the two kinds of label share. A label is as large as its text.
#pragma once

#include <string>
#include <string_view>

#include "engine/ports/Renderer.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Label : public Widget {
public:
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  /// The path of a font of the label's own kind.
  void setFont(std::string_view path);
  /// The width in points at which lines break; 0 for none.
  void setWrapWidth(float width);
  /// How lines of different lengths stand under each other.
  void setAlign(Align align);
  /// A text that is wider than this is drawn smaller; 0 for no limit.
  void setFitWidth(float width);

protected:
  Label(Stage& stage, std::string_view font, std::string_view text);

  const std::string& font() const { return font_; }
  float wrapWidth() const { return wrapWidth_; }
  Align align() const { return align_; }

  void refresh();
  /// Sets the text anew and gives its natural size.
  virtual Size typeset() = 0;
  /// From the text's natural coordinates to the label's.
  Transform fitting() const { return {{shrink_, 0}, {0, shrink_}, {}}; }

private:
  std::string font_;
  std::string text_;
  float wrapWidth_ = 0;
  float fitWidth_ = 0;
  float shrink_ = 1;
  Align align_ = Align::Start;
};

}  // namespace engine
