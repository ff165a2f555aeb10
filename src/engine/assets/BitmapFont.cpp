#include "engine/assets/BitmapFont.h"

#include <algorithm>
#include <charconv>

#include "base/Utf8.h"

namespace engine {
namespace {

/// One line of the description: a word, then `key=value` pairs.
struct Line {
  std::string_view text;

  // Compares the whole first word, so a line that starts with `chars` is not taken for a `char`
  // line.
  bool is(std::string_view word) const { return text.substr(0, text.find(' ')) == word; }

  std::string_view from(std::string_view key) const {
    // The space in front and the equals sign behind keep a key from being found as the tail or the
    // start of a longer one.
    const std::string marker = ' ' + std::string(key) + '=';
    const std::size_t place = text.find(marker);
    return place == std::string_view::npos ? std::string_view() : text.substr(place + marker.size());
  }

  int integer(std::string_view key) const {
    const std::string_view digits = from(key);
    int value = 0;
    // Reading stops at the first character that is no digit after an optional minus, so `12 y=3`
    // gives 12. With a missing key or an unreadable number the value stays 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  }
  float number(std::string_view key) const { return static_cast<float>(integer(key)); }
  char32_t character(std::string_view key) const { return static_cast<char32_t>(integer(key)); }

  std::string quoted(std::string_view key) const {
    const std::string_view rest = from(key);
    // The search starts behind the opening quote. In `"ui.png"` the closing one is at 7, so 6
    // characters are taken.
    return rest.starts_with('"') ? std::string(rest.substr(1, rest.find('"', 1) - 1)) : std::string();
  }
};

/// Takes everything up to the next line break off the text.
template <class View>
View takeLine(View& text) {
  const View line = text.substr(0, text.find('\n'));
  // The line break goes too. The minimum covers a last line without one, where size plus 1 would
  // reach past the end.
  text.remove_prefix(std::min(text.size(), line.size() + 1));
  return line;
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view description) {
  BitmapFont font;
  while (!description.empty()) {
    const Line line{takeLine(description)};
    if (line.is("common")) {
      font.lineHeight_ = line.number("lineHeight");
      font.pageSize_ = {line.number("scaleW"), line.number("scaleH")};
    } else if (line.is("page")) {
      font.page_ = line.quoted("file");
    } else if (line.is("char")) {
      font.glyphs_[line.character("id")] = {
          {line.number("x"), line.number("y"), line.number("width"), line.number("height")},
          {line.number("xoffset"), line.number("yoffset")},
          line.number("xadvance")};
    } else if (line.is("kerning")) {
      font.kernings_[{line.character("first"), line.character("second")}] = line.number("amount");
    }
  }
  // Setting a text divides by the page's width and height, so a description without a usable size
  // is refused, as is one that names no page.
  if (font.page_.empty() || Rect::of(font.pageSize_).empty()) return std::nullopt;

  // The later one wins: the replacement character's glyph if the font has it, else the question
  // mark's. With neither, unknown characters advance by 0.
  for (const char32_t standIn : {U'?', base::utf8::kReplacement}) {
    if (font.glyphs_.contains(standIn)) font.fallback_ = font.glyphs_[standIn];
  }
  return font;
}

float BitmapFont::lineHeight() const {
  return lineHeight_ / kPixelsPerPoint;
}

BitmapFont::Glyph BitmapFont::glyph(char32_t character, std::span<const float> standIns) const {
  // The first comparison must come first, as the unsigned subtraction would wrap for lower
  // characters. The advance is turned from points into pixels to match the glyphs.
  if (character >= kFirstStandIn && character - kFirstStandIn < standIns.size())
    return {{}, {}, standIns[character - kFirstStandIn] * kPixelsPerPoint};
  const auto found = glyphs_.find(character);
  return found == glyphs_.end() ? fallback_ : found->second;
}

float BitmapFont::kerning(std::u32string_view line, std::size_t index) const {
  // The last character has no follower to be kerned with.
  if (index + 1 >= line.size()) return 0;
  const auto found = kernings_.find({line[index], line[index + 1]});
  return found == kernings_.end() ? 0 : found->second;
}

float BitmapFont::width(std::u32string_view line, std::span<const float> standIns) const {
  float sum = 0;
  for (std::size_t i = 0; i < line.size(); ++i) sum += glyph(line[i], standIns).advance + kerning(line, i);
  return sum;
}

// At least one character is counted even when it is wider than the limit, so that breakLines
// always moves on. With three advances of 10, a limit of 25 and no kerning, the third makes 30 and
// the result is 2.
std::size_t BitmapFont::charactersThatFit(std::u32string_view line, float limit,
                                          std::span<const float> standIns) const {
  float sum = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    sum += glyph(line[i], standIns).advance;
    if (sum > limit && i > 0) return i;
    // Kerning belongs to the gap before the next character, so it is added only after this one has
    // been tested.
    sum += kerning(line, i);
  }
  return line.size();
}

std::vector<std::u32string_view> BitmapFont::breakLines(std::u32string_view text, float limit,
                                                        std::span<const float> standIns) const {
  std::vector<std::u32string_view> lines;
  // The body runs at least once, so an empty text still gives one empty line. A break at the very
  // end adds no line after it. The lines are views into the text, which must outlive them.
  do {
    std::u32string_view rest = takeLine(text);
    while (limit > 0) {
      const std::size_t fitting = charactersThatFit(rest, limit, standIns);
      if (fitting == rest.size()) break;
      // The search includes the first character that no longer fits: in `ab cd` with 2 fitting,
      // the space at 2 ends the line `ab`, and `cd` remains without it. A space at 0 is not used,
      // as it would make an empty line.
      const std::size_t space = rest.rfind(' ', fitting);
      const bool betweenWords = space != std::u32string_view::npos && space > 0;
      lines.push_back(rest.substr(0, betweenWords ? space : fitting));
      rest.remove_prefix(betweenWords ? space + 1 : fitting);
    }
    lines.push_back(rest);
  } while (!text.empty());
  return lines;
}

BitmapFont::SetText BitmapFont::set(std::string_view text, float wrapWidth, Align align,
                                    std::span<const float> standIns) const {
  constexpr float kPoints = 1 / kPixelsPerPoint;
  const std::u32string characters = base::utf8::decode(text);
  const std::vector<std::u32string_view> lines =
      breakLines(characters, wrapWidth * kPixelsPerPoint, standIns);

  float widest = 0;
  for (const std::u32string_view line : lines) widest = std::max(widest, width(line, standIns));
  // Heights count upwards from the text's lower edge, so the first line starts at the full height
  // and each later one a line lower.
  float top = lineHeight_ * static_cast<float>(lines.size());

  SetText result{{}, {widest * kPoints, top * kPoints}, std::vector<Rect>(standIns.size())};
  result.quads.reserve(characters.size());
  for (const std::u32string_view line : lines) {
    // Lines are aligned within the widest line, not within the wrap width.
    float pen = align == Align::Start ? 0 : (widest - width(line, standIns)) * shareOf(align);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto [inPage, offset, advance] = glyph(line[i], standIns);
      if (line[i] >= kFirstStandIn && line[i] - kFirstStandIn < standIns.size())
        result.standIns[line[i] - kFirstStandIn] = {pen * kPoints, (top - lineHeight_) * kPoints,
                                                    advance * kPoints, lineHeight_ * kPoints};
      if (!inPage.empty()) {
        // The offset counts down from the line's top: with the top at 20, an offset of 4 and a
        // height of 10, the quad's bottom is at 6. The page is measured from its top as well, so
        // the uv starts at the glyph's lower edge and has a negative height: y 32 and height 16 on
        // a page of 128 give 0.375 and -0.125.
        result.quads.push_back({{(pen + offset.x) * kPoints, (top - offset.y - inPage.height) * kPoints,
                                 inPage.width * kPoints, inPage.height * kPoints},
                                {inPage.x / pageSize_.width, (inPage.y + inPage.height) / pageSize_.height,
                                 inPage.width / pageSize_.width, -inPage.height / pageSize_.height}});
      }
      pen += advance + kerning(line, i);
    }
    top -= lineHeight_;
  }
  return result;
}

}  // namespace engine
