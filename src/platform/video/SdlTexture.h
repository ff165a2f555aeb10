// A texture that knows its size at once and reaches the graphics driver only when it is first drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <SDL.h>

#include "engine/ports/Renderer.h"
#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

class SdlTexture final : public engine::Texture {
public:
  SdlTexture(std::filesystem::path file, ImageSize size);
  explicit SdlTexture(Image premultiplied);

  engine::Size pixelSize() const override;

  /// A job that decodes the file ahead of its first draw. Any thread may run it, at any time.
  std::function<void()> decodingJob() const;
  /// Uploads the pixels on the first call and frees them. Null when they cannot be had.
  SDL_Texture* uploaded(SDL_Renderer* renderer);
  /// Known once it is uploaded.
  bool isOpaque() const { return mOpaque; }

private:
  struct Source;

  void upload(SDL_Renderer* renderer, const Source& source);

  ImageSize mSize;
  std::shared_ptr<Source> mSource;  ///< Until the upload.
  Owned<SDL_Texture, SDL_DestroyTexture> mTexture;
  bool mOpaque = false;
};

}  // namespace platform
