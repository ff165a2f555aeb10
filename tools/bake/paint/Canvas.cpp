/*
 * Renders SVG documents through librsvg onto a Cairo surface and hands the result out as a plain
 * image. The surface holds premultiplied 32-bit pixels: drawSvg() paints onto them, enlarged()
 * draws them into a bigger canvas and then sharpens its bytes directly, and image() undoes the
 * premultiplication. A canvas that cannot be made and a document that cannot be rendered both end
 * in a PaintError.
 */
#include "bake/paint/Canvas.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

using Bytes = std::vector<uint8_t>;

// For each channel of each pixel, the value that `pick` prefers within `reach` pixels.
template <class Pick>
Bytes extremesAround(std::span<const uint8_t> pixels, size_t stride, size_t reach, Pick pick) {
  Bytes extremes(pixels.begin(), pixels.end());
  // One pass along the rows and one down the columns together cover a square of 2 * reach + 1
  // pixels a side.
  for (const size_t step : {size_t(Image::kChannels), stride}) {
    // Neighbours come from this copy. Taken from `extremes`, values already spread would be spread
    // again and travel further than `reach`.
    const Bytes before = extremes;
    for (size_t shift = step; shift <= reach * step; shift += step) {
      for (size_t at = shift; at < before.size(); ++at) {
        extremes[at] = pick(extremes[at], before[at - shift]);
        extremes[at - shift] = pick(extremes[at - shift], before[at]);
      }
    }
  }
  return extremes;
}

// Pulls every value towards the nearer of the extremes around it: soft edges steepen, and nothing overshoots.
void steepenEdges(std::span<uint8_t> pixels, size_t stride, int reach) {
  const Bytes lows =
      extremesAround(pixels, stride, reach, [](uint8_t a, uint8_t b) { return std::min(a, b); });
  const Bytes highs =
      extremesAround(pixels, stride, reach, [](uint8_t a, uint8_t b) { return std::max(a, b); });
  // A reach of 2 gives a gain of 1.8. Between 0 and 200, a value of 150 goes to 100 + 50 * 1.8 =
  // 190, while 180 would go to 244 and stops at 200. Where both extremes are equal, the value
  // stays as it is.
  const double gain = 1 + 0.4 * reach;
  for (size_t at = 0; at < pixels.size(); ++at) {
    const double middle = (lows[at] + highs[at]) / 2.0;
    pixels[at] =
        uint8_t(std::clamp<double>(middle + (pixels[at] - middle) * gain + 0.5, lows[at], highs[at]));
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      pen_(cairo_create(surface_.get())) {
  // cairo_create() on a failed surface returns a context in an error state, so this one test
  // covers both objects.
  if (cairo_status(pen()) != CAIRO_STATUS_SUCCESS) {
    throw PaintError(fmt::format("cannot paint {} x {} pixels", width, height));
  }
}

void Canvas::drawSvg(std::string_view svg) {
  const Owned<GInputStream, g_object_unref> stream(
      g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr));
  GError* failure = nullptr;
  // Embedded pictures exceed the XML parser's usual limits.
  const Owned<RsvgHandle, g_object_unref> document(
      rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &failure));
  const RsvgRectangle viewport{0, 0, static_cast<double>(cairo_image_surface_get_width(surface_.get())),
                               static_cast<double>(cairo_image_surface_get_height(surface_.get()))};
  if (document && rsvg_handle_render_document(document.get(), pen(), &viewport, &failure)) return;
  // Either step above may have set `failure`; its owner frees it once the message has been copied.
  const Owned<GError, g_error_free> error(failure);
  throw PaintError(fmt::format("cannot render: {}", error ? error->message : "no reason given"));
}

Canvas Canvas::enlarged(int factor) const {
  const int height = cairo_image_surface_get_height(surface_.get()) * factor;
  Canvas large(cairo_image_surface_get_width(surface_.get()) * factor, height);
  // The scale must come before the source is set, because Cairo places a source by the
  // transformation in force at that moment.
  cairo_scale(large.pen(), factor, factor);
  cairo_set_source_surface(large.pen(), surface_.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(large.pen()), CAIRO_FILTER_BILINEAR);
  cairo_paint(large.pen());

  cairo_surface_t* surface = large.surface_.get();
  // The bytes are changed without Cairo's knowledge, so pending drawing is flushed first and the
  // surface is marked dirty afterwards.
  cairo_surface_flush(surface);
  const size_t stride = cairo_image_surface_get_stride(surface);
  steepenEdges({cairo_image_surface_get_data(surface), stride * height}, stride, factor);
  cairo_surface_mark_dirty(surface);
  return large;
}

Image Canvas::image() const {
  cairo_surface_t* surface = surface_.get();
  cairo_surface_flush(surface);
  Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  const unsigned char* source = cairo_image_surface_get_data(surface);
  std::uint8_t* const end = image.pixels.data() + image.pixels.size();
  for (std::uint8_t* target = image.pixels.data(); target != end; target += 4, source += 4) {
    std::uint32_t premultiplied = 0;
    std::memcpy(&premultiplied, source, 4);
    // A pixel is one native 32-bit number with alpha on top, then red, green and blue, so shifts
    // work in either byte order.
    const std::uint32_t alpha = premultiplied >> 24;
    // This also keeps the division below from meeting a zero.
    if (alpha == 0) continue;
    for (int channel = 0; channel < 3; ++channel) {
      // Sharpening treats each channel apart and can leave a colour above its alpha; the cap keeps
      // the quotient within 255. Adding half of alpha rounds to nearest: 64 at alpha 128 gives
      // (16320 + 64) / 128 = 128.
      const std::uint32_t value = std::min(premultiplied >> (16 - 8 * channel) & 255, alpha);
      target[channel] = (value * 255 + alpha / 2) / alpha;
    }
    target[3] = alpha;
  }
  return image;
}

}  // namespace bake::paint
