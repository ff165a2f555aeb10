/*
 * Builds an SVG document as text. Callers add elements in order with open() and close(), while
 * resolve() rewrites ids, references and colours and collects the ramps in use. document() comes
 * last, since it puts the gradients of those ramps ahead of the body.
 */
#include "bake/paint/SvgWriter.h"

#include <fmt/core.h>
#include <glib.h>

#include "bake/paint/Canvas.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

bool takesColor(std::string_view name) {
  // The ending takes in stop-color, flood-color and lighting-color.
  return name == "fill" || name == "stroke" || name.ends_with("-color");
}

}  // namespace

void SvgWriter::open(std::string_view tag, const Record& attributes, std::string_view idPrefix) {
  // The renderer would leave out the whole element without a word.
  if (tag == "feDropShadow") throw PaintError("feDropShadow is not rendered; use the painter \"fx\"");
  if (tag == "text") throw PaintError("use <outlines> or the painter \"caption\" for text");
  body_.append("<").append(tag);
  for (const auto& [name, value] : attributes) {
    // An attribute whose value comes out empty is left out altogether.
    if (const std::string text = spelled(value); !text.empty()) {
      body_.append(" ").append(name).append("=\"").append(resolve(name, text, idPrefix)).append("\"");
    }
  }
  // No tag closes itself, so each open() needs its close().
  body_ += '>';
}

void SvgWriter::close(std::string_view tag) {
  body_.append("</").append(tag).append(">\n");
}

void SvgWriter::stops(std::string_view ramp) {
  body_ += stopElements(ramp);
}

void SvgWriter::outlines(const TextBlock& text, const std::string& id) {
  // Inside defs the letters stay unseen until something refers to the id, which is written as
  // given, without a prefix.
  body_ += fmt::format(R"(<defs><g id="{}">)", id);
  for (const TextBlock::Run& run : text.runs) {
    body_ += fmt::format(R"(<path transform="{}" d="{}"/>)", run.transform, run.outline);
  }
  body_ += "</g></defs>\n";
}

std::string SvgWriter::document(double width, double height) const {
  // Without a fixed aspect ratio the drawing fills the whole canvas, even where the sides were
  // rounded up to whole pixels by different shares.
  std::string svg =
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" preserveAspectRatio="none" )"
                  R"(color-interpolation-filters="sRGB" stroke-linejoin="round">)",
                  width, height);
  for (const auto& [ramp, number] : ramps_) {
    svg += fmt::format(R"(<linearGradient id="ramp{}" x2="0" y2="1">{}</linearGradient>)", number,
                       stopElements(ramp));
  }
  return svg + body_ + "</svg>";
}

std::string SvgWriter::resolve(std::string_view name, std::string value, std::string_view idPrefix) {
  constexpr std::string_view kReference = "url(#";
  if (name == "id") return value.insert(0, idPrefix);
  if (name == "href" && value.starts_with('#')) return value.insert(1, idPrefix);
  // References are handled before colours, so with the prefix "a-" a fill of url(#glow) becomes
  // url(#a-glow) and is not looked up as a colour.
  if (value.starts_with(kReference)) return value.insert(kReference.size(), idPrefix);
  if (!takesColor(name) || value == "none") return value;
  if (!value.starts_with('@')) return palette_.color(value).hex();
  // The number is the count of ramps so far: the first becomes ramp0, and later uses of the same
  // ramp share it.
  const auto [ramp, isNew] = ramps_.try_emplace(value.substr(1), ramps_.size());
  if (isNew) palette_.ramp(ramp->first);  // A bad ramp is reported here, where its place is known.
  return fmt::format("url(#ramp{})", ramp->second);
}

std::string SvgWriter::stopElements(std::string_view ramp) const {
  std::string elements;
  for (const GradientStop& stop : palette_.ramp(ramp)) {
    elements += fmt::format(R"(<stop offset="{}" stop-color="{}" stop-opacity="{}"/>)", stop.offset,
                            stop.color.hex(), stop.opacity);
  }
  return elements;
}

std::string dataUri(const Image& image) {
  const std::string png = encodePng(image);
  // GLib allocates the encoded text, so g_free must release it.
  const Owned<char, g_free> encoded(g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()));
  return std::string("data:image/png;base64,") + encoded.get();
}

}  // namespace bake::paint
