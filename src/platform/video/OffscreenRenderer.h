// The real renderer without a display, for the driver, the tests and the benchmarks.
#pragma once

#include <memory>

#include "platform/video/Image.h"
#include "platform/video/SdlRenderer.h"

namespace platform {

/// No OpenGL context is made before the first draw, which throws
/// std::runtime_error where there is no OpenGL.
class OffscreenRenderer final : public SdlRenderer {
public:
  explicit OffscreenRenderer(int width = 960, int height = 540, Decoding decoding = Decoding::AtFirstDraw);

  /// Waits until the last frame has really been rasterised.
  void finish();
  /// The last frame; `savePng` makes a screenshot of it.
  Image readPixels();

private:
  std::unique_ptr<Canvas> makeCanvas() const override;
  Image read(ImageSize size);

  ImageSize size_;
};

}  // namespace platform
