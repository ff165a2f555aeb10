/*
 * Sets text with Pango at one fixed size, 256 pixels to the em, and reads measurements or Cairo
 * paths back from that layout. A Typeface keeps a single layout, and its methods replace the text
 * in it before they read. Dividing by kEm turns Pango's units into ems, which callers can scale to
 * other sizes. Emoji go another way: they are painted on a small canvas, enlarged if need be and
 * cropped.
 */
#include "bake/paint/Typeface.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <pango/pangocairo.h>

#include "bake/paint/Canvas.h"
#include "bake/paint/Pixels.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

// Pango units to the em: 256 * 1024 = 262144.
constexpr double kEm = Typeface::kOutlineUnits * PANGO_SCALE;
constexpr double kEmojiPixels = 109;  // The one size that the emoji font holds.
constexpr int kEmojiCell = 160;
constexpr int kLargestEnlargement = 4;

using OwnedLayout = Owned<PangoLayout, g_object_unref>;

// Hinting is off so that advances and shapes scale evenly; with it, widths measured at 256 pixels
// would not hold at other sizes. The absolute size replaces one given in `description`.
OwnedLayout makeLayout(cairo_t* pen, const std::string& description, double pixels) {
  OwnedLayout layout(pango_cairo_create_layout(pen));
  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options.get());
  const Owned<PangoFontDescription, pango_font_description_free> font(
      pango_font_description_from_string(description.c_str()));
  pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  return layout;
}

// The list takes `attribute` over, and the layout keeps its own reference to the list. A second
// call would replace the first attribute, not add to it.
void setAttribute(const OwnedLayout& layout, PangoAttribute* attribute) {
  const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), attribute);
  pango_layout_set_attributes(layout.get(), attributes.get());
}

std::string pathData(const cairo_path_t& path) {
  std::string data;
  for (int at = 0; at < path.num_data; at += path.data[at].header.length) {
    // Cairo numbers its elements move, line, curve and close from 0, which picks the letter.
    // `length` counts the header too, so points begin at step 1: a move to (10, 20) gives "M10.0
    // 20.0 ", and a close, of length 1, just "Z".
    data += "MLCZ"[path.data[at].header.type];
    for (int step = 1; step < path.data[at].header.length; ++step) {
      data += fmt::format("{:.1f} {:.1f} ", path.data[at + step].point.x, path.data[at + step].point.y);
    }
  }
  return data;
}

}  // namespace

struct Typeface::Layout {
  // Boundless, because Cairo drops the letters that lie far outside a surface.
  Owned<cairo_surface_t, cairo_surface_destroy> surface{
      cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr)};
  Owned<cairo_t, cairo_destroy> pen{cairo_create(surface.get())};
  OwnedLayout pango;

  // The line belongs to the layout and holds good only until the next text is set.
  PangoLayoutLine* set(const std::string& line) const {
    pango_layout_set_text(pango.get(), line.c_str(), -1);
    return pango_layout_get_line_readonly(pango.get(), 0);
  }

  PangoRectangle ink(const std::string& line) const {
    PangoRectangle extents{};
    pango_layout_line_get_extents(set(line), &extents, nullptr);
    return extents;
  }
};

Typeface::Typeface(const std::string& description, double spacing) : layout_(std::make_unique<Layout>()) {
  layout_->pango = makeLayout(layout_->pen.get(), description, kOutlineUnits);
  if (spacing != 0) setAttribute(layout_->pango, pango_attr_letter_spacing_new(int(spacing * kEm)));
}

Typeface::~Typeface() = default;

double Typeface::capHeight() const {
  // Extents are measured from the baseline with y downwards, so the top of the H is negative:
  // -183500 gives about 0.7.
  return -layout_->ink("H").y / kEm;
}

double Typeface::width(const std::string& line) const {
  PangoRectangle extents{};
  pango_layout_line_get_extents(layout_->set(line), nullptr, &extents);
  return extents.width / kEm;
}

double Typeface::descent(const std::string& line) const {
  const PangoRectangle ink = layout_->ink(line);
  // Ink that ends above the baseline, as a quotation mark's does, gives 0.
  return std::max(0, ink.y + ink.height) / kEm;
}

bool Typeface::covers(const std::string& text) const {
  layout_->set(text);
  return pango_layout_get_unknown_glyphs_count(layout_->pango.get()) == 0;
}

std::vector<Typeface::Letter> Typeface::letters(const std::string& line) const {
  layout_->set(line);
  std::vector<Letter> letters;
  int index = 0;
  for (const char32_t character : decodeUtf8(line)) {
    PangoRectangle place{};
    pango_layout_index_to_pos(layout_->pango.get(), index, &place);
    letters.push_back({encodeUtf8(character), place.x / kEm, place.width / kEm});
    // Pango's index counts bytes, not characters: after an "é" it moves on by 2.
    index += static_cast<int>(letters.back().text.size());
  }
  return letters;
}

std::string Typeface::outline(const std::string& line) const {
  cairo_t* pen = layout_->pen.get();
  // The pen is kept between calls, so the path of the last outline must be dropped first.
  cairo_new_path(pen);
  pango_cairo_layout_line_path(pen, layout_->set(line));
  return pathData(*Owned<cairo_path_t, cairo_path_destroy>(cairo_copy_path(pen)));
}

Image emojiImage(const std::string& emoji, double points) {
  const Canvas canvas(kEmojiCell, kEmojiCell);
  const OwnedLayout layout = makeLayout(canvas.pen(), "Noto Color Emoji", kEmojiPixels);
  // With fallback on, another font could supply the character, and the count of unknown glyphs
  // below would stay 0.
  setAttribute(layout, pango_attr_fallback_new(FALSE));
  // The variation selector asks for the colour form of characters that also have a plain one.
  const std::string text = decodeUtf8(emoji).size() == 1 ? emoji + encodeUtf8(0xfe0f) : emoji;
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  pango_cairo_show_layout(canvas.pen(), layout.get());
  const Image image = canvas.image();
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0 || inkBounds(image).width == 0) {
    throw PaintError(fmt::format("\"{}\" is not an emoji", emoji));
  }
  // A need of 250 pixels gives ceil(250 / 109) = 3; one of 600 gives 6, which is cut to 4.
  const int factor = std::min(int(std::ceil(points * kPixelsPerPoint / kEmojiPixels)), kLargestEnlargement);
  const Image large = factor > 1 ? canvas.enlarged(factor).image() : image;
  return cropped(large, inkBounds(large));
}

std::u32string decodeUtf8(const std::string& text) {
  // Must come first, because the stepping below does not check the bytes.
  if (!g_utf8_validate(text.c_str(), -1, nullptr)) throw PaintError("a text is not valid UTF-8");
  std::u32string characters;
  for (const char* at = text.c_str(); *at; at = g_utf8_find_next_char(at, nullptr))
    characters += static_cast<char32_t>(g_utf8_get_char(at));
  return characters;
}

std::string encodeUtf8(char32_t character) {
  // GLib writes at most six bytes and no terminator, so the count it returns sets the length.
  std::string bytes(6, '\0');
  bytes.resize(g_unichar_to_utf8(character, bytes.data()));
  return bytes;
}

}  // namespace bake::paint
