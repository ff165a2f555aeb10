// A label in a bitmap font, cheap enough to be rewritten on every frame.
#pragma once

#include "engine/assets/BitmapFont.h"
#include "engine/widgets/Label.h"

namespace engine {

struct Picture;

class BitmapLabel final : public Label {
public:
  BitmapLabel(Stage& stage, std::string_view font, std::string_view text = {});

private:
  Size typeset(std::string_view text) override;
  float lineHeight() const override;
  std::string_view ellipsis() const override;
  void draw(Canvas& canvas, const Transform& toWorld, Color color) const override;

  std::shared_ptr<const BitmapFont> glyphs_;
  std::shared_ptr<const Picture> page_;
  std::vector<BitmapFont::Quad> quads_;
};

}  // namespace engine
