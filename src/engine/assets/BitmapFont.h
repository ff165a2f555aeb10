// A font whose letters are parts of one picture, and the setting of a text in it.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ports/Renderer.h"

namespace engine {

class BitmapFont {
public:
  struct Quad {
    Rect area;  ///< In points, from the text's lower left corner.
    Rect uv;
  };
  struct SetText {
    std::vector<Quad> quads;
    Size size;
    /// Where each stand-in goes: from the pen, on the bottom of its line, as wide as its advance and as high
    /// as a line. In points.
    std::vector<Rect> standIns;
  };

  /// The character that stands for the stand-in of this index in `set`.
  static constexpr char32_t standIn(std::size_t index) {
    return kFirstStandIn + static_cast<char32_t>(index);
  }

  static std::optional<BitmapFont> parse(std::string_view description);

  /// The picture's file, which lies beside the description.
  const std::string& page() const { return page_; }
  /// Lines break at "\n" and, with a `wrapWidth` above 0, between words; inside a word only if it must be.
  /// The characters `standIn(i)` take the room of the advances that `standIns` gives in points, and draw
  /// nothing: their setter draws something else there.
  SetText set(std::string_view text, float wrapWidth, Align align,
              std::span<const float> standIns = {}) const;
  /// In points.
  float lineHeight() const;
  bool has(char32_t character) const { return glyphs_.contains(character); }

private:
  struct Glyph {
    Rect inPage;
    Vec2 offset;
    float advance = 0;
  };

  /// In the private use planes, where no font of ours has a glyph.
  static constexpr char32_t kFirstStandIn = 0xF0000;

  Glyph glyph(char32_t character, std::span<const float> standIns) const;
  float kerning(std::u32string_view line, std::size_t index) const;
  float width(std::u32string_view line, std::span<const float> standIns) const;
  std::size_t charactersThatFit(std::u32string_view line, float limit, std::span<const float> standIns) const;
  std::vector<std::u32string_view> breakLines(std::u32string_view text, float limit,
                                              std::span<const float> standIns) const;

  std::string page_;
  Size pageSize_;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, float> kernings_;
  Glyph fallback_;
};

}  // namespace engine
