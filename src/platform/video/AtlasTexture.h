// A texture that knows its size at once, may be decoded by any thread, and takes its place in the atlas
// only when it is first drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Atlas.h"

namespace platform {

class AtlasTexture final : public engine::Texture {
public:
  AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size);
  AtlasTexture(Atlas& atlas, Image premultiplied);

  engine::Size pixelSize() const override;
  std::span<const engine::Patch> patches() override;

  /// A job that decodes the file ahead of its first draw. Any thread may run it, at any time.
  std::function<void()> decodingJob() const;
  bool isPlaced() const { return placed_; }
  /// What its pixels take, or before they are decoded the most that they can.
  std::size_t bytes() const;

private:
  struct Source;

  Atlas& atlas_;
  ImageSize size_;
  std::shared_ptr<Source> source_;
  bool placed_ = false;
  std::vector<Atlas::Lease> leases_;
  std::vector<engine::Patch> patches_;
};

}  // namespace platform
