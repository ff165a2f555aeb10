// A label in a bitmap font, cheap enough to be rewritten on every frame. What the font lacks, such as a name
// in another script or an emoji, is set in the typeface of the text labels, in its place among the font's
// letters.
#pragma once

#include <optional>

#include "engine/assets/BitmapFont.h"
#include "engine/draw/Picture.h"
#include "engine/widgets/Label.h"

namespace engine {

class BitmapLabel final : public Label {
public:
  BitmapLabel(Stage& stage, std::string_view font, std::string_view text = {});

private:
  Size typeset(std::string_view text) override;
  float lineHeight() const override;
  std::string_view ellipsis() const override;
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

  struct StandIn {
    Picture letters;
    std::optional<Picture> colours;
    Rect area;
  };

  /// The text with the characters that the font lacks taken out, set as stand-ins.
  std::string standInsFor(std::string_view text);
  bool lacks(std::string_view character) const;

  std::shared_ptr<const BitmapFont> glyphs_;
  std::shared_ptr<const Picture> page_;
  std::vector<BitmapFont::Quad> quads_;
  std::vector<StandIn> standIns_;
};

}  // namespace engine
