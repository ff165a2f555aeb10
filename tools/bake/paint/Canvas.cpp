#include "bake/paint/Canvas.h"

#include <cstring>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "bake/paint/Words.h"

namespace bake::paint {

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      pen_(cairo_create(surface_.get())) {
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
  const Owned<GError, g_error_free> error(failure);
  throw PaintError(fmt::format("cannot render: {}", error ? error->message : "no reason given"));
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
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0) continue;
    target[0] = ((premultiplied >> 16 & 255) * 255 + alpha / 2) / alpha;
    target[1] = ((premultiplied >> 8 & 255) * 255 + alpha / 2) / alpha;
    target[2] = ((premultiplied & 255) * 255 + alpha / 2) / alpha;
    target[3] = alpha;
  }
  return image;
}

}  // namespace bake::paint
