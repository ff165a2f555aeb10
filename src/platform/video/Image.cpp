#include "platform/video/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/system/Owned.h"

namespace platform {
namespace {

static_assert(sizeof(engine::Color) == 4, "The codecs write straight into the pixels");

/// `Rows` reads every pixel and keeps none, which checks a picture in the memory of one row.
enum class Extent { Header, Rows, Whole };

bool isSane(ImageSize size) {
  return size.width > 0 && size.height > 0 && size.width <= kMaxImageSide && size.height <= kMaxImageSide;
}

/// Makes room for the picture and its margin, and tells where its first pixel goes.
engine::Color* makeRoom(Image& image, int margin) {
  image = Image({image.size.width + 2 * margin, image.size.height + 2 * margin});
  return &image.at(margin, margin);
}

/// Of each of four bytes, the mean rounded up, which is what the filter's mix comes to at a weight of a half.
std::uint32_t meanOfBytes(std::uint32_t x, std::uint32_t y) {
  return (x | y) - (((x ^ y) & 0xFEFEFEFEu) >> 1);
}

/// Two rows of a picture made into one row of half its width, each pixel the mean of four, across and then
/// down.
void halveRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t* into, int width) {
  for (int x = 0; x < width; ++x) {
    into[x] =
        meanOfBytes(meanOfBytes(upper[2 * x], upper[2 * x + 1]), meanOfBytes(lower[2 * x], lower[2 * x + 1]));
  }
}

/// libpng reports an error by a long jump, so the frames that it skips must own nothing.
class PngRowReader {
public:
  PngRowReader()
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                    [](png_structp, png_const_charp) {})),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;
  ~PngRowReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  bool read(std::FILE* file) {
    if (!info_ || setjmp(png_jmpbuf(png_)) != 0) return false;
    png_init_io(png_, file);
    png_read_info(png_, info_);
    const ImageSize size{static_cast<int>(png_get_image_width(png_, info_)),
                         static_cast<int>(png_get_image_height(png_, info_))};
    if (!isSane(size)) return false;
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    row_.resize(png_get_rowbytes(png_, info_));
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < size.height; ++y) png_read_row(png_, row_.data(), nullptr);
    }
    return true;
  }

  /// Each row in turn, with straight alpha, into one row's memory. Only for a file of `size` in 8-bit RGBA
  /// rows, not interlaced and naming no colour space but sRGB, whose whole decoding gives its pixels as they
  /// stand; false for any other, before the first row.
  bool readPlainRows(std::FILE* file, ImageSize size,
                     const std::function<void(std::span<engine::Color>)>& take) {
    if (!info_ || setjmp(png_jmpbuf(png_)) != 0) return false;
    png_init_io(png_, file);
    png_read_info(png_, info_);
    if (static_cast<int>(png_get_image_width(png_, info_)) != size.width ||
        static_cast<int>(png_get_image_height(png_, info_)) != size.height ||
        png_get_bit_depth(png_, info_) != 8 || png_get_color_type(png_, info_) != PNG_COLOR_TYPE_RGB_ALPHA ||
        png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) {
      return false;
    }
    // Named as sRGB, which libpng takes to imply its gamma and primaries, it needs nothing done either.
    if (png_get_valid(png_, info_, PNG_INFO_sRGB) == 0) {
      for (const png_uint_32 chunk : {PNG_INFO_gAMA, PNG_INFO_cHRM, PNG_INFO_iCCP}) {
        if (png_get_valid(png_, info_, chunk) != 0) return false;
      }
    }
    png_read_update_info(png_, info_);
    pixels_.resize(static_cast<std::size_t>(size.width));
    for (int y = 0; y < size.height; ++y) {
      png_read_row(png_, reinterpret_cast<png_bytep>(pixels_.data()), nullptr);
      take(pixels_);
    }
    return true;
  }

  /// Two rows at a time, premultiplied, each pair made into one row of the picture at half its size.
  bool readHalved(std::FILE* file, ImageSize size, Image& image) {
    image = Image({size.width / 2, size.height / 2});
    pair_ = Image({size.width, 2});
    int y = 0;
    return readPlainRows(file, size, [&](std::span<engine::Color> row) {
      const int half = y % 2;
      std::ranges::copy(row, &pair_.at(0, half));
      if (half == 1) {
        pair_.premultiply();
        halveRows(reinterpret_cast<const std::uint32_t*>(&pair_.at(0, 0)),
                  reinterpret_cast<const std::uint32_t*>(&pair_.at(0, 1)),
                  reinterpret_cast<std::uint32_t*>(&image.at(0, y / 2)), image.size.width);
      }
      ++y;
    });
  }

private:
  png_structp png_;
  png_infop info_;
  std::vector<png_byte> row_;
  std::vector<engine::Color> pixels_;
  Image pair_;
};

bool readPng(std::FILE* file, Extent extent, int margin, Image& image) {
  if (extent == Extent::Rows) return PngRowReader().read(file);
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_stdio(&png, file)) return false;
  image.size = {static_cast<int>(png.width), static_cast<int>(png.height)};
  bool good = isSane(image.size);
  if (good && extent == Extent::Whole) {
    png.format = PNG_FORMAT_RGBA;
    // In components, of which a pixel has four.
    const auto stride = static_cast<png_int_32>((image.size.width + 2 * margin) * 4);
    good = png_image_finish_read(&png, nullptr, makeRoom(image, margin), stride, nullptr) != 0;
  }
  png_image_free(&png);
  return good;
}

/// libjpeg reports an error by a long jump, so the frames that it skips must own nothing.
class JpegReader {
public:
  JpegReader() {
    jpeg_.err = jpeg_std_error(&errors_);
    jpeg_.client_data = &escape_;
    errors_.error_exit = [](j_common_ptr jpeg) {
      std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1);
    };
    errors_.output_message = [](j_common_ptr) {};
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;
  ~JpegReader() { jpeg_destroy_decompress(&jpeg_); }

  bool read(std::FILE* file, Extent extent, int margin, Image& image) {
    if (setjmp(escape_) != 0) return false;
    jpeg_create_decompress(&jpeg_);
    jpeg_stdio_src(&jpeg_, file);
    jpeg_read_header(&jpeg_, TRUE);
    image.size = {static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height)};
    if (!isSane(image.size)) return false;
    if (extent != Extent::Header) readRows(extent, margin, image);
    return true;
  }

  /// Two rows at a time, each pair made into one row of the picture at half its size.
  bool readHalved(std::FILE* file, ImageSize size, Image& image) {
    if (setjmp(escape_) != 0) return false;
    jpeg_create_decompress(&jpeg_);
    jpeg_stdio_src(&jpeg_, file);
    jpeg_read_header(&jpeg_, TRUE);
    if (static_cast<int>(jpeg_.image_width) != size.width ||
        static_cast<int>(jpeg_.image_height) != size.height)
      return false;
    image = Image({size.width / 2, size.height / 2});
    pair_.resize(2 * static_cast<std::size_t>(size.width));
    jpeg_.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg_);
    for (int y = 0; y < image.size.height; ++y) {
      for (int half = 0; half < 2; ++half) {
        auto* row = reinterpret_cast<JSAMPROW>(&pair_[static_cast<std::size_t>(half) * size.width]);
        jpeg_read_scanlines(&jpeg_, &row, 1);
      }
      halveRows(pair_.data(), pair_.data() + size.width, reinterpret_cast<std::uint32_t*>(&image.at(0, y)),
                image.size.width);
    }
    return true;
  }

private:
  void readRows(Extent extent, int margin, Image& image) {
    const int height = image.size.height;
    if (extent == Extent::Whole) {
      makeRoom(image, margin);
    } else {
      onlyRow_.resize(static_cast<std::size_t>(image.size.width));
    }
    jpeg_.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg_);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<JSAMPROW>(extent == Extent::Whole ? &image.at(margin, margin + y)
                                                                     : onlyRow_.data());
      jpeg_read_scanlines(&jpeg_, &row, 1);
    }
  }

  std::vector<engine::Color> onlyRow_;
  jpeg_decompress_struct jpeg_{};
  jpeg_error_mgr errors_{};
  std::jmp_buf escape_{};
  std::vector<std::uint32_t> pair_;
};

std::optional<Image> readImage(const std::filesystem::path& path, Extent extent, int margin = 0) {
  constexpr int kFirstJpegByte = 0xFF;
  const Owned<std::FILE, std::fclose> file(std::fopen(path.c_str(), "rbe"));
  if (!file) return std::nullopt;
  const bool isJpeg = std::ungetc(std::fgetc(file.get()), file.get()) == kFirstJpegByte;
  Image image;
  const bool good = isJpeg ? JpegReader().read(file.get(), extent, margin, image)
                           : readPng(file.get(), extent, margin, image);
  if (!good) return std::nullopt;
  return image;
}

}  // namespace

bool Image::isOpaque() const {
  return std::ranges::all_of(pixels, [](engine::Color pixel) { return pixel.a == 255; });
}

namespace {

/// Half the size on both sides, which is where a background of twice the design's size is most often shown:
/// each pixel the mean of four, across and then down, as below but several times as fast.
Image halved(const Image& picture) {
  Image result({picture.size.width / 2, picture.size.height / 2});
  for (int y = 0; y < result.size.height; ++y) {
    const auto* upper = reinterpret_cast<const std::uint32_t*>(picture.row(2 * y).data());
    const auto* lower = reinterpret_cast<const std::uint32_t*>(picture.row(2 * y + 1).data());
    halveRows(upper, lower, reinterpret_cast<std::uint32_t*>(&result.at(0, y)), result.size.width);
  }
  return result;
}

}  // namespace

Image resampled(const Image& picture, ImageSize size) {
  if (picture.size.width == 2 * size.width && picture.size.height == 2 * size.height) return halved(picture);
  // Where a pixel's centre falls in the picture: the neighbours on each side, clamped to the edge, and the
  // second one's weight in 256ths, rounded, which is how finely Mesa's filter weighs them.
  struct Tap {
    int first, second, weight;
  };
  const auto taps = [](int from, int to) {
    std::vector<Tap> result(to);
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
      const double at = std::max((i + .5) * step - .5, 0.);
      const int first = std::min(static_cast<int>(at), from - 1);
      const int weight = static_cast<int>(std::lround((at - first) * 256));
      result[i] = {first, std::min(first + 1, from - 1), weight};
    }
    return result;
  };
  // As Mesa's filter mixes two levels: rounded to the nearest after each of its two steps, across and down.
  const auto mix = [](int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); };
  const std::vector<Tap> across = taps(picture.size.width, size.width);
  const std::vector<Tap> down = taps(picture.size.height, size.height);

  Image result(size);
  for (int y = 0; y < size.height; ++y) {
    const Tap& row = down[y];
    const std::span<const engine::Color> upper = picture.row(row.first);
    const std::span<const engine::Color> lower = picture.row(row.second);
    for (int x = 0; x < size.width; ++x) {
      const Tap& column = across[x];
      const auto sample = [&](std::uint8_t engine::Color::*channel) {
        const int top = mix(upper[column.first].*channel, upper[column.second].*channel, column.weight);
        const int bottom = mix(lower[column.first].*channel, lower[column.second].*channel, column.weight);
        return static_cast<std::uint8_t>(mix(top, bottom, row.weight));
      };
      result.at(x, y) = {sample(&engine::Color::r), sample(&engine::Color::g), sample(&engine::Color::b),
                         sample(&engine::Color::a)};
    }
  }
  return result;
}

void Image::premultiply() {
  for (engine::Color& pixel : pixels) {
    if (pixel.a != 255) pixel = pixel.premultiplied();
  }
}

std::optional<ImageSize> readImageSize(const std::filesystem::path& file) {
  const auto header = readImage(file, Extent::Header);
  if (!header) return std::nullopt;
  return header->size;
}

std::optional<Image> decodeImage(const std::filesystem::path& file, int margin) {
  return readImage(file, Extent::Whole, margin);
}

bool decodesWhole(const std::filesystem::path& file) {
  return readImage(file, Extent::Rows).has_value();
}

std::optional<Image> decodeHalved(const std::filesystem::path& file, ImageSize size) {
  constexpr int kFirstJpegByte = 0xFF;
  const Owned<std::FILE, std::fclose> opened(std::fopen(file.c_str(), "rbe"));
  if (!opened) return std::nullopt;
  const bool isJpeg = std::ungetc(std::fgetc(opened.get()), opened.get()) == kFirstJpegByte;
  Image image;
  const bool good = isJpeg ? JpegReader().readHalved(opened.get(), size, image)
                           : PngRowReader().readHalved(opened.get(), size, image);
  if (!good) return std::nullopt;
  return image;
}

bool decodeRows(const std::filesystem::path& file, ImageSize size,
                const std::function<void(std::span<engine::Color>)>& take) {
  const Owned<std::FILE, std::fclose> opened(std::fopen(file.c_str(), "rbe"));
  if (!opened) return false;
  // Only a PNG comes in rows here; any other picture is left to be decoded whole, without libpng's word on
  // it.
  std::array<png_byte, 8> signature{};
  if (std::fread(signature.data(), 1, signature.size(), opened.get()) != signature.size() ||
      png_sig_cmp(signature.data(), 0, signature.size()) != 0 || std::fseek(opened.get(), 0, SEEK_SET) != 0)
    return false;
  return PngRowReader().readPlainRows(opened.get(), size, take);
}

bool savePng(const Image& image, const std::filesystem::path& file) {
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(image.size.width),
                .height = static_cast<png_uint_32>(image.size.height),
                .format = PNG_FORMAT_RGBA};
  return png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

}  // namespace platform
