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

  /// Without decoders the picture is decoded and uploaded by its first draw.
  AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size, WorkQueue* decoders,
               Allowance* uploads);
  AtlasTexture(Atlas& atlas, Image premultiplied);

  engine::Size pixelSize() const override;
  std::span<const engine::Patch> patches() override;
  bool isReady() override;

  bool isPlaced() const { return placed_; }
  /// What its pixels take: nothing before they are decoded.
  std::size_t bytes() const;

private:
  struct Source;

  Atlas& atlas_;
  ImageSize size_;
  std::shared_ptr<Source> source_;
  WorkQueue* decoders_ = nullptr;
  Allowance* uploads_ = nullptr;
  bool posted_ = false;
  bool placed_ = false;
  std::vector<Atlas::Lease> leases_;
  std::vector<engine::Patch> patches_;
};

}  // namespace platform
