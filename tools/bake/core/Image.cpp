/*
 * Turns a picture in memory into the bytes of a PNG or JPEG file. Both encoders first refuse a
 * picture without a size, then feed the rows from the top, one at a time, to the library, which
 * writes into memory and not to disk. The PNG keeps the alpha channel, while the JPEG has none and
 * so gets its colours already darkened by it. In both, the settings must be made before the first
 * row is written.
 */
#include "bake/core/Image.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace bake {
namespace {

constexpr int kJpegQuality = 92;
constexpr int kQuickDeflate = 2;

// libpng hands over its output piece by piece. The pointer given to png_set_write_fn comes back
// here as the string to extend.
void appendToString(png_structp png, png_bytep bytes, size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), size);
}

// libpng requires that its error handler does not return. Throwing takes the place of its usual
// longjmp, so the encoder needs no setjmp.
[[noreturn]] void failPng(png_structp, png_const_charp message) {
  throw std::runtime_error(message);
}

void requirePixels(const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw std::runtime_error("the picture has no size");
}

}  // namespace

std::string encodePng(const Image& image) {
  requirePixels(image);
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, nullptr);
  png_infop info = png_create_info_struct(png);
  // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not. So this
  // frees both structs on a normal return and when failPng throws.
  const std::shared_ptr<void> release(nullptr, [&](void*) { png_destroy_write_struct(&png, &info); });
  png_set_write_fn(png, &bytes, appendToString, nullptr);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // One cheap filter and a low level: several times quicker than the defaults, and little larger.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_compression_level(png, kQuickDeflate);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, image.at(0, y));
  png_write_end(png, nullptr);
  return bytes;
}

std::string encodeJpeg(const Image& image) {
  requirePixels(image);
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = image.width;
  jpeg.image_height = image.height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, and this call also sets up comp_info, so it stands
  // after the first and before any change to the second.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
  // Colour at full resolution keeps gold lettering on violet crisp.
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row(size_t(image.width) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* pixel = image.at(x, y);
      // Blending over black is just scaling by alpha: a channel of 200 at alpha 128 gives 200 *
      // 128 / 255 = 100, and at alpha 0 everything is black.
      for (int channel = 0; channel < 3; ++channel) row[x * 3 + channel] = pixel[channel] * pixel[3] / 255;
    }
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&jpeg, &rows, 1);
  }
  // Only finishing flushes the last bytes and sets the final `buffer` and `size`, so neither may
  // be read earlier.
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // jpeg_mem_dest allocates with malloc and leaves the buffer to the caller, even after the
  // compressor is destroyed.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owner(buffer, &std::free);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

}  // namespace bake
