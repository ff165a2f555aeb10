#include "engine/widgets/BitmapLabel.h"

#include "engine/scene/Stage.h"

namespace engine {

BitmapLabel::BitmapLabel(Stage& stage, std::string_view font, std::string_view text)
    : Label(stage, font, text) {
  refresh();
}

Size BitmapLabel::typeset(std::string_view text) {
  Assets& assets = stage().assets();
  if (auto wanted = assets.font(font()); wanted != glyphs_) {
    glyphs_ = std::move(wanted);
    page_ = glyphs_ ? assets.picture(besides(font(), glyphs_->page())) : nullptr;
  }
  BitmapFont::SetText set = page_ ? glyphs_->set(text, wrapWidth(), align()) : BitmapFont::SetText{};
  quads_ = std::move(set.quads);
  return set.size;
}

float BitmapLabel::lineHeight() const {
  return glyphs_ ? glyphs_->lineHeight() : 0;
}

// Figure fonts have a full stop but no ellipsis.
std::string_view BitmapLabel::ellipsis() const {
  return glyphs_ && glyphs_->has(U'\u2026') ? "\u2026" : "...";
}

void BitmapLabel::draw(Canvas& canvas, const Transform& toWorld, Color color) const {
  // Its figures may come later, and the font should not make them wait.
  if (page_) canvas.ask(page_->texture.get());
  const Paint paint{toWorld * fitting(), color};
  for (const auto& [area, uv] : quads_) canvas.draw(page_->texture.get(), uv, area, paint);
}

}  // namespace engine
