// A label in a TrueType font, for texts from outside, such as names and mails. Its tint is the colour of its
// letters; emoji and other glyphs that have colours of their own keep them.
#pragma once

#include <optional>

#include "engine/draw/Picture.h"
#include "engine/widgets/Label.h"

namespace engine {

inline constexpr std::string_view kSystemFont = "gres/font/ROBOTO-REGULAR.TTF";

class TextLabel final : public Label {
public:
  TextLabel(Stage& stage, float fontSize, std::string_view text = {}, std::string_view font = kSystemFont);

private:
  Size typeset(std::string_view text) override;
  float lineHeight() const override;
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

  float fontSize_;
  std::optional<Picture> rendered_;
  std::optional<Picture> colours_;
};

}  // namespace engine
