#include "platform/video/AtlasTexture.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "platform/video/Page.h"

namespace platform {

struct AtlasTexture::Source {
  std::filesystem::path file;  ///< Empty when the picture was made in memory.
  std::vector<Piece> pieces;   ///< Until they are placed.
  std::atomic<std::size_t> pixels = 0;
  std::once_flag once;

  /// Whichever thread comes first does the work, so a frame never waits behind other pictures.
  void decode() {
    std::call_once(once, [this] {
      if (file.empty()) return;
      std::optional<Image> image = decodeImage(file);
      if (!image) return engine::log("The picture {} is damaged", file.string());
      image->premultiply();
      take(std::move(*image));
    });
  }

  void take(Image premultiplied) {
    pieces = cutIntoPieces(std::move(premultiplied));
    std::size_t kept = 0;
    for (const Piece& piece : pieces) kept += piece.image.size.area();
    pixels = kept;
  }
};

AtlasTexture::AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size)
    : atlas_(atlas), size_(size), source_(std::make_shared<Source>()) {
  source_->file = std::move(file);
  source_->pixels = size.area();
}

AtlasTexture::AtlasTexture(Atlas& atlas, Image premultiplied) : AtlasTexture(atlas, {}, premultiplied.size) {
  source_->take(std::move(premultiplied));
}

engine::Size AtlasTexture::pixelSize() const {
  return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
}

std::span<const engine::Patch> AtlasTexture::patches() {
  if (std::exchange(placed_, true)) return patches_;
  source_->decode();
  const auto [width, height] = pixelSize();
  for (const Piece& piece : std::exchange(source_->pieces, {})) {
    auto [lease, uv] = atlas_.place(piece);
    const engine::Rect& place = piece.place;
    patches_.push_back(
        {{place.x / width, place.y / height, place.width / width, place.height / height}, lease.get(), uv});
    leases_.push_back(std::move(lease));
  }
  return patches_;
}

std::function<void()> AtlasTexture::decodingJob() const {
  return [wanted = std::weak_ptr(source_)] {
    if (const auto source = wanted.lock()) source->decode();
  };
}

std::size_t AtlasTexture::bytes() const {
  return source_->pixels * sizeof(engine::Color);
}

}  // namespace platform
