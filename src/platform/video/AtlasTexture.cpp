#include "platform/video/AtlasTexture.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "platform/system/WorkQueue.h"
#include "platform/video/Page.h"

namespace platform {

struct AtlasTexture::Source {
  std::filesystem::path file;  ///< Empty when the picture was made in memory.
  std::vector<Piece> pieces;   ///< Until they are placed.
  std::atomic<std::size_t> pixels = 0;
  std::atomic<bool> decoded = false;
  std::once_flag once;

  /// Whichever thread comes first does the work, so a frame never waits behind other pictures.
  void decode() {
    std::call_once(once, [this] {
      if (!file.empty()) {
        std::optional<Image> image = decodeImage(file);
        if (!image) {
          engine::log("The picture {} is damaged", file.string());
        } else {
          image->premultiply();
          take(std::move(*image));
        }
      }
      decoded = true;
    });
  }

  void take(Image premultiplied) {
    pieces = cutIntoPieces(std::move(premultiplied));
    std::size_t kept = 0;
    for (const Piece& piece : pieces) kept += piece.image.size.area();
    pixels = kept;
  }
};

AtlasTexture::AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size, Loader* loader)
    : atlas_(atlas), size_(size), source_(std::make_shared<Source>()), loader_(loader) {
  source_->file = std::move(file);
}

AtlasTexture::AtlasTexture(Atlas& atlas, Image premultiplied)
    : AtlasTexture(atlas, {}, premultiplied.size, nullptr) {
  source_->take(std::move(premultiplied));
  source_->decoded = true;
  wanted_ = true;
}

engine::Size AtlasTexture::pixelSize() const {
  return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
}

std::span<const engine::Patch> AtlasTexture::patches() {
  if (std::exchange(placed_, true)) return patches_;
  want();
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

// A picture that a screen loads and keeps hidden is never decoded, so its pixels take no memory. One that
// is about to be shown is uploaded a few at each frame, so that no frame does all the copying.
bool AtlasTexture::isReady() {
  if (placed_ || !loader_ || !loader_->decoders) return true;
  if (!source_->decoded) {
    if (want()) {
      loader_->decoders->post([wanted = std::weak_ptr(source_)] {
        if (const auto source = wanted.lock()) source->decode();
      });
    }
    return false;
  }
  if (loader_->uploads <= 0) return false;
  loader_->uploads -= static_cast<Allowance>(bytes());
  patches();
  return true;
}

// The pictures that the last screen has let go of make room before the next screen's are decoded, rather
// than after, so that the two are never in memory together.
bool AtlasTexture::want() {
  if (std::exchange(wanted_, true)) return false;
  if (loader_ && loader_->makeRoom) loader_->makeRoom();
  return true;
}

std::size_t AtlasTexture::bytes() const {
  if (source_->decoded) return source_->pixels * sizeof(engine::Color);
  return wanted_ ? size_.area() * sizeof(engine::Color) : 0;
}

}  // namespace platform
