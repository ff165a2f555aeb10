// What the two kinds of label share. A label is as large as its text.
#pragma once

#include <string>
#include <string_view>

#include "engine/ports/Renderer.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// The smallest line height, in points of the design size, at which a name or a figure still reads well.
inline constexpr float kLegibleLine = 15;

class Label : public Widget {
public:
  const std::string& text() const { return text_; }
  /// What is drawn: the text, or its beginning and an ellipsis when it cannot be made to fit.
  const std::string& shownText() const { return shown_; }
  void setText(std::string_view text);
  /// The path of a font of the label's own kind.
  void setFont(std::string_view path);
  /// The width in points at which lines break; 0 for none.
  void setWrapWidth(float width);
  /// How lines of different lengths stand under each other.
  void setAlign(Align align);
  /// A text that is wider than this is drawn smaller. Words shrink down to the smallest line, and words that
  /// would have to become smaller still are shortened with an ellipsis; a figure shrinks on. 0 for no limit.
  void setFitWidth(float width);
  /// The smallest line height, in the label's own points, to which fitting shrinks words; 0 lets them shrink
  /// without limit. A label that is drawn at a scale gives kLegibleLine divided by that scale.
  void setSmallestLine(float height);
  /// Whether the label shows words, such as a name or a message, rather than a figure: an amount, a count
  /// or a time. A figure is never cut, for its beginning would read as another figure. Its layout says so.
  void setWords(bool words);

protected:
  Label(Stage& stage, std::string_view font, std::string_view text);

  const std::string& font() const { return font_; }
  float wrapWidth() const { return wrapWidth_; }
  Align align() const { return align_; }

  void refresh();
  /// Sets `text` and gives its natural size.
  virtual Size typeset(std::string_view text) = 0;
  /// The height of one line of the font, in points.
  virtual float lineHeight() const = 0;
  /// What ends a shortened text in this font.
  virtual std::string_view ellipsis() const { return "\u2026"; }
  /// From the text's natural coordinates to the label's.
  Transform fitting() const { return {{shrink_, 0}, {0, shrink_}, {}}; }

private:
  std::string font_;
  /// The text shortened to `count` characters and an ellipsis.
  Size shorten(std::size_t count);

  std::string text_;
  std::string shown_;
  float wrapWidth_ = 0;
  float fitWidth_ = 0;
  float smallestLine_ = kLegibleLine;
  float shrink_ = 1;
  bool words_ = false;
  Align align_ = Align::Start;
};

}  // namespace engine
