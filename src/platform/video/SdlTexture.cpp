/*
 * Carries a picture from a file or memory to an SDL texture in two steps: decoding, which a
 * background job may do early, and uploading, which waits for the first draw. Both steps share one
 * source through a shared pointer, and whichever asks first decodes it.
 */
#include "platform/video/SdlTexture.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace platform {

struct SdlTexture::Source {
  std::filesystem::path file;  ///< Empty when the picture was made in memory.
  std::optional<Image> image;
  bool opaque = false;
  std::once_flag once;

  /// Whichever thread comes first does the work, so a frame never waits behind other pictures.
  void decode() {
    // A second caller blocks here until the first has finished, so the pixels are complete when
    // `uploaded` reads them.
    std::call_once(once, [this] {
      // A picture made in memory leaves here with `opaque` still false, even if its pixels are all
      // solid.
      if (file.empty() || !(image = decodeImage(file))) return;
      opaque = image->isOpaque();
      if (!opaque) image->premultiply();
    });
  }
};

SdlTexture::SdlTexture(std::filesystem::path file, ImageSize size)
    : mSize(size), mSource(std::make_shared<Source>()) {
  mSource->file = std::move(file);
}

SdlTexture::SdlTexture(Image premultiplied) : mSize(premultiplied.size), mSource(std::make_shared<Source>()) {
  mSource->image = std::move(premultiplied);
}

engine::Size SdlTexture::pixelSize() const {
  return {static_cast<float>(mSize.width), static_cast<float>(mSize.height)};
}

std::function<void()> SdlTexture::decodingJob() const {
  // Holding the source weakly lets a job that runs after the upload do nothing.
  return [wanted = std::weak_ptr(mSource)] {
    if (const auto source = wanted.lock()) source->decode();
  };
}

SDL_Texture* SdlTexture::uploaded(SDL_Renderer* renderer) {
  // The source is given up even if the upload fails, so later calls return null without retrying.
  if (const auto source = std::exchange(mSource, nullptr)) {
    source->decode();
    upload(renderer, *source);
  }
  return mTexture.get();
}

void SdlTexture::upload(SDL_Renderer* renderer, const Source& source) {
  if (!source.image) return engine::log("The picture {} is damaged", source.file.string());
  const auto [width, height] = source.image->size;
  mTexture.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!mTexture) return engine::log("No texture for {}: {}", source.file.string(), SDL_GetError());
  SDL_UpdateTexture(mTexture.get(), nullptr, source.image->pixels.data(),
                    width * static_cast<int>(sizeof(engine::Color)));
  mOpaque = source.opaque;
}

}  // namespace platform
