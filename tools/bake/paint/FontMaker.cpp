/*
 * Makes a bitmap font: one page image of painted characters and a text that says where each stands
 * and how far it moves the pen. Every character is painted as a caption in the middle of a cell of
 * its own, cropped to its ink, and packed onto the page. The steps build on each other, since
 * cutting gives the sizes that packing needs, and packing the positions that the description
 * lists.
 */
#include "bake/paint/FontMaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/core.h>

#include "bake/paint/Pixels.h"
#include "bake/paint/Typeface.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

constexpr int kGap = 2;              // Clear pixels between characters on the page.
constexpr double kCellEms = 2;       // The side of the square that a character is painted in.
constexpr double kEmsPerLine = 1.2;  // Unless the recipe gives a size.
constexpr double kTracking = 0.03;   // In ems; it keeps an outline off its neighbour's face.
// Kerning is looked up for every ordered pair of these. They are read byte by byte, so they must
// stay ASCII.
constexpr std::string_view kKerned = "AFLPTVWYacdeorvwy.,";

struct Glyph {
  char32_t character = 0;
  Image image;
  int left = 0;  // From the pen to the image; all in pixels.
  int top = 0;
  int advance = 0;
  int x = 0;  // On the page.
  int y = 0;
};

std::set<char32_t> charactersOf(const Value& params) {
  const std::string set = params["chars"] ? params["chars"].oneOf({"numbers", "ascii", "text"}) : "numbers";
  const std::u32string listed = decodeUtf8(" 0123456789.,:+-*/=%$?xXKMBT" + params["extra"].textOr(""));
  // The set drops duplicates, so "extra" may repeat characters, and it keeps the glyphs in order
  // of their codes.
  std::set<char32_t> characters(listed.begin(), listed.end());
  const auto addRange = [&](char32_t first, char32_t last) {
    for (char32_t character = first; character <= last; ++character) characters.insert(character);
  };
  if (set != "numbers") addRange(' ', '~');
  if (set == "text") {
    addRange(0xa0, 0x17f);  // Latin-1 and Latin Extended-A.
    addRange(0x2018, 0x201e);
    characters.insert({0x2013, 0x2014, 0x2022, 0x2026, 0x20ac, 0xfffd});
  }
  return characters;
}

double sizeOf(const Value& params) {
  // A line of 24 gives a size of 20. The argument is worked out in any case, so "line" is required
  // even when "fontSize" is given.
  return params["fontSize"].numberOr(params.required("line").number() / kEmsPerLine);
}

Value captionOf(const Value& params, const std::string& text) {
  // The font's own keys are removed because a painter rejects parameters it does not have.
  // Shrinking is off so that every character keeps the same size.
  return params.without({"line", "chars", "extra", "tracking"})
      .overlaidBy(Value::Map{{Value("paint"), Value("caption")},
                             {Value("text"), text},
                             {Value("fontSize"), sizeOf(params)},
                             {Value("shrink"), Value::ofBool(false)}});
}

class Foundry {
public:
  Foundry(const Studio& studio, const Value& params)
      : studio_(studio),
        params_(params),
        line_(params.required("line").number()),
        size_(sizeOf(params)),
        face_(typefaceName()) {
    // The widest digit sets the advance of all ten in cut(), so this must be done before any glyph
    // is made.
    for (char digit = '0'; digit <= '9'; ++digit) digitWidth_ = std::max(digitWidth_, face_.width({digit}));
  }

  Files make(const std::filesystem::path& path) {
    for (const char32_t character : charactersOf(params_)) glyphs_.push_back(cut(character));
    const Image page = gather();
    // The description names the page by its file name alone, so the two files belong in the same
    // folder.
    const auto pagePath = std::filesystem::path(path).replace_extension(".png");
    return {{path, describe(page, pagePath.filename())}, {pagePath, encodePng(page)}};
  }

private:
  // Runs while the members are still being initialised, so it may use only the studio and the
  // parameters, which are declared before `face_`.
  std::string typefaceName() const {
    const Palette& palette = studio_.palette();
    const Value& style = palette.entry("lettering", params_["style"].textOr("gold"));
    return palette.entry("faces", params_["face"].textOr(style["face"].text())).text();
  }

  int pixels(double ems) const { return int(std::lround(ems * size_ * kPixelsPerPoint)); }
  int lineHeight() const { return int(std::lround(line_ * kPixelsPerPoint)); }

  Glyph cut(char32_t character) const {
    const std::string text = shapeOf(character);
    // All digits are equally wide, so that a counter does not jitter.
    const double width = character >= '0' && character <= '9' ? digitWidth_ : face_.width(text);
    Glyph glyph{.character = character, .advance = pixels(width + params_["tracking"].numberOr(kTracking))};
    const double side = std::ceil(size_ * kCellEms);
    const Image cell = studio_.paintLayer(captionOf(params_, text), side, side);
    const PixelRect ink = inkBounds(cell);
    // A character without ink, such as the space, has no image but still moves the pen.
    if (ink.width == 0) return glyph;
    glyph.image = cropped(cell, ink);
    // The ink's distance from the middle of the cell becomes its distance from the middle of the
    // advance. In a cell of 80 pixels, ink starting at 30 with an advance of 24 gives 30 - 40 + 12
    // = 2. The next line does the same with the line height.
    glyph.left = ink.x - cell.width / 2 + glyph.advance / 2;
    glyph.top = ink.y - cell.height / 2 + lineHeight() / 2;
    return glyph;
  }

  // Among numbers an asterisk means "times".
  std::string shapeOf(char32_t character) const {
    // Only the shape changes: the glyph keeps the code of the asterisk. This holds for "ascii" as
    // well as for numbers.
    if (character == '*' && params_["chars"].textOr("numbers") != "text") return "×";
    const std::string text = encodeUtf8(character);
    return face_.covers(text) ? text : "?";
  }

  // In rows, on a page that comes out about square.
  Image gather() {
    double area = 0;
    int width = 0;
    for (const Glyph& glyph : glyphs_) {
      area += (glyph.image.width + kGap) * (glyph.image.height + kGap);
      // At least as wide as the widest glyph with its gaps, so each one fits into a row.
      width = std::max(width, glyph.image.width + 2 * kGap);
    }
    // A hundred glyphs of 18 x 28 take 60000 pixels with their gaps, which gives a width of 293,
    // 14 to a row, and a height of 2 + 8 * 30 = 242.
    width = std::max(width, int(std::sqrt(area) * 1.2));
    int x = kGap, y = kGap, bottom = kGap;
    for (Glyph& glyph : glyphs_) {
      if (x + glyph.image.width + kGap > width) {
        x = kGap;
        y = bottom;
      }
      glyph.x = x;
      glyph.y = y;
      x += glyph.image.width + kGap;
      bottom = std::max(bottom, y + glyph.image.height + kGap);
    }
    Image page(width, bottom);
    for (const Glyph& glyph : glyphs_) paste(glyph.image, page, glyph.x, glyph.y);
    return page;
  }

  std::string describe(const Image& page, const std::string& pageName) const {
    // The base puts capitals in the middle of the line: with a line of 40 and capitals of 24 it is
    // 32, so they reach from 8 to 32.
    std::string text = fmt::format(
        "info size={}\ncommon lineHeight={} base={} scaleW={} scaleH={} pages=1\npage id=0 file=\"{}\"\n",
        pixels(1), lineHeight(), (lineHeight() + pixels(face_.capHeight())) / 2, page.width, page.height,
        pageName);
    for (const Glyph& glyph : glyphs_) {
      text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={}\n",
                          uint32_t(glyph.character), glyph.x, glyph.y, glyph.image.width, glyph.image.height,
                          glyph.left, glyph.top, glyph.advance);
    }
    return params_["chars"].textOr("") == "text" ? text + kerning() : text;
  }

  std::string kerning() const {
    std::string text;
    for (const char first : kKerned) {
      for (const char second : kKerned) {
        // The pair's width less the two single widths. A difference of -0.07 ems at 40 pixels to
        // the em rounds to -3; pairs that round to 0 are left out.
        const int amount =
            pixels(face_.width({first, second}) - face_.width({first}) - face_.width({second}));
        if (amount != 0)
          text += fmt::format("kerning first={:d} second={:d} amount={}\n", first, second, amount);
      }
    }
    return text;
  }

  // Both are references, so the studio and the recipe must outlive the foundry.
  const Studio& studio_;
  const Value& params_;
  double line_;  // In points, as is the size.
  double size_;
  Typeface face_;
  double digitWidth_ = 0;
  std::vector<Glyph> glyphs_;
};

}  // namespace

Value fontSample(const Value& params) {
  const std::string text = params["chars"].textOr("") == "text" ? "Lucky Zoë" : "$1,250K";
  // The sample is 5.4 ems wide and one line high: 108 x 24 for a line of 24 without a given size.
  const Value size = Value::List{sizeOf(params) * 5.4, params["line"]};
  return captionOf(params, text).overlaidBy(Value::Map{{Value("size"), size}});
}

Files FontMaker::make(const Recipe& recipe) const {
  return Foundry(*studio_, recipe.params).make(recipe.name);
}

void FontMaker::addInputs(const Recipe&, Hash& hash) const {
  // The caption painter is named by captionOf() and not by the recipe, so the hash has to be told
  // of it here.
  studio_->addMentions(Value("caption"), hash);
}

}  // namespace bake::paint
