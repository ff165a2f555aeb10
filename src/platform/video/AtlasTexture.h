// A texture that knows its size at once, is decoded when it is first needed, by another thread where there
// are decoders, and takes its place in the atlas only when it is first drawn.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Atlas.h"

namespace platform {

class WorkQueue;

class AtlasTexture final : public engine::Texture {
public:
  /// What may be uploaded ahead of the frame in which it is drawn, counted down by each texture that is.
  using Allowance = std::ptrdiff_t;
  /// What the textures of files share while they load.
  struct Loader {
    /// Without them a picture is decoded and uploaded by its first draw.
    WorkQueue* decoders = nullptr;
    Allowance uploads = 0;
    /// Called before a picture is decoded, which from then on counts at its full size.
    std::function<void()> makeRoom;
  };

  AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size, Loader* loader);
  AtlasTexture(Atlas& atlas, Image premultiplied);

  engine::Size pixelSize() const override;
  std::span<const engine::Patch> patches() override;
  bool isReady() override;

  bool isPlaced() const { return placed_; }
  /// What its pixels take: nothing before they are wanted, and the most that they can while they are decoded.
  std::size_t bytes() const;

private:
  struct Source;

  Atlas& atlas_;
  ImageSize size_;
  std::shared_ptr<Source> source_;
  /// Tells that the pixels are wanted, the first time.
  bool want();

  Loader* loader_ = nullptr;
  bool wanted_ = false;
  bool placed_ = false;
  std::vector<Atlas::Lease> leases_;
  std::vector<engine::Patch> patches_;
};

}  // namespace platform
