#include "engine/widgets/BitmapLabel.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/TextLabel.h"

namespace engine {
namespace {

/// The size of the typeface for what the font lacks, in lines of the font.
constexpr float kTypefaceShare = 0.8f;

}  // namespace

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
  standIns_.clear();
  if (!page_) {
    quads_.clear();
    return {};
  }
  const std::string shown = standInsFor(text);
  std::vector<float> advances;
  for (const StandIn& standIn : standIns_) advances.push_back(standIn.letters.size.width);
  BitmapFont::SetText set = glyphs_->set(shown, wrapWidth(), align(), advances);
  quads_ = std::move(set.quads);
  for (std::size_t index = 0; index < standIns_.size(); ++index) {
    // In the middle of its line, which a typeface's letters fill less than a bitmap font's.
    const Size size = standIns_[index].letters.size;
    const Rect& room = set.standIns[index];
    standIns_[index].area = {room.x, room.y + (room.height - size.height) / 2, size.width, size.height};
  }
  return set.size;
}

// A run of characters that the font lacks is set as one, so that a script that joins its letters joins them.
// Without the typeface, the font's own stand-in shows for them.
std::string BitmapLabel::standInsFor(std::string_view text) {
  std::string shown;
  std::string lacking;
  const auto setLacking = [&] {
    if (lacking.empty()) return;
    Assets& assets = stage().assets();
    const float size = lineHeight() * kTypefaceShare;
    if (auto letters = assets.renderText(kSystemFont, size, lacking, 0, Align::Start)) {
      standIns_.push_back(
          {std::move(*letters), assets.renderText(kSystemFont, size, lacking, 0, Align::Start, true), {}});
      shown += base::utf8::encode(BitmapFont::standIn(standIns_.size() - 1));
    } else {
      shown += lacking;
    }
    lacking.clear();
  };
  while (!text.empty()) {
    const std::string_view character = base::utf8::first(text);
    text.remove_prefix(character.size());
    if (lacks(character)) {
      lacking += character;
    } else {
      setLacking();
      shown += character;
    }
  }
  setLacking();
  return shown;
}

bool BitmapLabel::lacks(std::string_view character) const {
  const std::u32string codes = base::utf8::decode(character);
  return std::ranges::any_of(
      codes, [this](char32_t code) { return code != U'\n' && code != U'\r' && !glyphs_->has(code); });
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
  for (const auto& [letters, colours, area] : standIns_) {
    canvas.draw(letters, area, paint);
    if (colours) canvas.draw(*colours, area, {paint.toWorld, {color.a, color.a, color.a, color.a}});
  }
}

}  // namespace engine
