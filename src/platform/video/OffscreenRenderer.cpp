/*
 * Draws through the shared SDL renderer onto SDL's offscreen video driver and copies frames back
 * into memory at a fixed size.
 */
#include "platform/video/OffscreenRenderer.h"

#include "platform/video/Canvas.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height, Decoding decoding)
    : SdlRenderer(decoding), size_{width, height} {
  expectScreen(size_);
}

void OffscreenRenderer::finish() {
  // Reading pixels back has to wait for the drawing queued before it, so one pixel is enough.
  read({1, 1});
}

Image OffscreenRenderer::readPixels() {
  return read(size_);
}

std::unique_ptr<Canvas> OffscreenRenderer::makeCanvas() const {
  // Nobody polls events here, so an interrupt that SDL turned into one would be lost.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  startVideo("offscreen");
  return std::make_unique<Canvas>("", size_, SDL_WINDOW_SHOWN, false);
}

Image OffscreenRenderer::read(ImageSize size) {
  Image image(size);
  const SDL_Rect area{0, 0, size.width, size.height};
  SDL_RenderReadPixels(canvas().renderer(), &area, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                       size.width * static_cast<int>(sizeof(engine::Color)));
  // Whatever alpha blending left in the target must not reach a screenshot, so the frame is made
  // opaque.
  for (engine::Color& pixel : image.pixels) pixel.a = 255;
  return image;
}

}  // namespace platform
