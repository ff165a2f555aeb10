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
  ImageSize size;          ///< As its file tells.
  ImageSize held;          ///< Where it differs from `size`, that of a larger picture on a smaller screen.
  std::size_t wanted = 0;  ///< What it may take while it is decoded. The rest is the main thread's alone.
  bool given = false;      ///< Counted among what the decoders work ahead on.

  /// Whichever thread comes first does the work, so a frame never waits behind other pictures.
  void decode() {
    std::call_once(once, [this] {
      if (!file.empty() && isHalved()) {
        // Decoded two rows at a time, it is never held whole. It keeps a page of its own, as it would
        // otherwise, unless it is mostly clear: that is cut into pieces at its own size, as it would be.
        auto halved = decodeHalved(file, size);
        if (halved && staysWhole(*halved)) {
          Piece piece{
              {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, 0, std::move(*halved)};
          findOpaqueMiddle(piece);
          pixels = piece.image.size.area();
          pieces.push_back(std::move(piece));
          decoded = true;
          return;
        }
      }
      if (!file.empty() && cutsAsDecoded(size)) {
        // A mostly clear picture, a frame or a payline, is cut as its rows come, so that it is never whole.
        const int margin = marginFor(size);
        RowCutter cutter(size, margin);
        if (decodeRows(file, size, [&cutter](std::span<engine::Color> row) { cutter.add(row); })) {
          keep(std::move(cutter).finish());
          decoded = true;
          return;
        }
      }
      if (!file.empty()) {
        const int margin = marginFor(size);
        std::optional<Image> image = decodeImage(file, margin);
        if (!image) {
          engine::log("The picture {} is damaged", file.string());
        } else {
          image->premultiply();
          take(std::move(*image), margin);
        }
      }
      decoded = true;
    });
  }

  /// A picture held at half its size, which its file can give without its whole size in memory.
  bool isHalved() const { return held.width * 2 == size.width && held.height * 2 == size.height; }

  void take(Image premultiplied, int margin = 0) { keep(cutIntoPieces(std::move(premultiplied), margin)); }

  void keep(std::vector<Piece> cut) {
    pieces = std::move(cut);
    // A picture held smaller keeps a page of its own, so it is drawn over the screen's pixels one to one.
    if (held.area() != 0 && held.area() < size.area() && pieces.size() == 1 && pieces[0].border == 0 &&
        pieces[0].image.size.area() == size.area()) {
      pieces[0].image = resampled(pieces[0].image, held);
      findOpaqueMiddle(pieces[0]);
    }
    std::size_t kept = 0;
    for (const Piece& piece : pieces) kept += piece.image.size.area();
    pixels = kept;
  }
};

void AtlasTexture::Loader::request(const std::shared_ptr<Source>& source) {
  if (hasRoomFor(*source)) return post(source);
  waiting_.push_back(source);
}

void AtlasTexture::Loader::release(Source& source) {
  if (!std::exchange(source.given, false)) return;
  ahead_ -= source.wanted;
  postWaiting();
}

void AtlasTexture::Loader::endFrame() {
  uploads_ = uploadsPerFrame_;
  std::erase_if(given_, [this](const std::weak_ptr<Source>& given) {
    const auto source = given.lock();
    if (source && !source->decoded) return false;
    if (source && std::exchange(source->given, false)) ahead_ -= source->wanted;
    return true;
  });
  postWaiting();
}

// One picture is always being decoded ahead, however large.
bool AtlasTexture::Loader::hasRoomFor(const Source& source) const {
  return ahead_ == 0 || ahead_ + source.wanted <= lookahead_;
}

void AtlasTexture::Loader::post(const std::shared_ptr<Source>& source) {
  source->given = true;
  ahead_ += source->wanted;
  given_.push_back(source);
  decoders_->post([wanted = std::weak_ptr(source)] {
    if (const auto decodable = wanted.lock()) decodable->decode();
  });
}

void AtlasTexture::Loader::postWaiting() {
  while (!waiting_.empty()) {
    const auto source = waiting_.front().lock();
    if (source && !source->decoded && !source->given) {
      if (!hasRoomFor(*source)) return;
      post(source);
    }
    waiting_.pop_front();
  }
}

namespace {

/// What a picture is held at on a screen of this size. A background, twice the design's size, at the
/// screen's size where that is smaller. Any other picture that would keep a page of its own, such as a box's
/// panel, at the size that the screen shows it at where that is smaller and comes to whole pixels: drawn over
/// the screen's pixels one to one, as a box at rest is, it shows the same. The rest as their files have them.
ImageSize heldOn(ImageSize screen, ImageSize picture) {
  constexpr auto kScale = static_cast<int>(engine::kPixelsPerPoint);
  const ImageSize design{static_cast<int>(engine::kDesignSize.width) * kScale,
                         static_cast<int>(engine::kDesignSize.height) * kScale};
  if (screen.area() == 0 || screen.width > picture.width || screen.height > picture.height) return picture;
  if (picture == design) return screen;
  if (!keepsAPageOfItsOwn(picture) || screen.width >= design.width || screen.height >= design.height ||
      picture.width * screen.width % design.width != 0 ||
      picture.height * screen.height % design.height != 0) {
    return picture;
  }
  return {picture.width * screen.width / design.width, picture.height * screen.height / design.height};
}

}  // namespace

AtlasTexture::AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size, Loader* loader,
                           ImageSize screen)
    : atlas_(atlas), size_(size), source_(std::make_shared<Source>()), loader_(loader) {
  source_->file = std::move(file);
  source_->size = size;
  source_->held = heldOn(screen, size);
  source_->wanted = size.area() * sizeof(engine::Color);
}

AtlasTexture::AtlasTexture(Atlas& atlas, Image premultiplied)
    : AtlasTexture(atlas, {}, premultiplied.size, nullptr) {
  source_->take(std::move(premultiplied));
  source_->decoded = true;
  wanted_ = true;
}

void AtlasTexture::showOn(ImageSize screen) {
  const ImageSize held = heldOn(screen, size_);
  if (source_->file.empty() || held == source_->held) return;
  // Decoders may still be at work on the old pixels, which then go unused.
  if (loader_) loader_->release(*source_);
  auto fresh = std::make_shared<Source>();
  fresh->file = source_->file;
  fresh->size = size_;
  fresh->held = held;
  fresh->wanted = source_->wanted;
  source_ = std::move(fresh);
  placed_ = false;
  patches_.clear();
  leases_.clear();
  if (wanted_ && loader_ && loader_->decoders_) loader_->request(source_);
}

AtlasTexture::~AtlasTexture() {
  if (loader_) loader_->release(*source_);
}

engine::Size AtlasTexture::pixelSize() const {
  return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
}

std::span<const engine::Patch> AtlasTexture::patches() {
  if (std::exchange(placed_, true)) return patches_;
  want();
  source_->decode();
  if (loader_) loader_->release(*source_);
  const engine::Size whole = pixelSize();
  for (const Piece& piece : std::exchange(source_->pieces, {})) {
    Atlas::Placed placed = atlas_.place(piece);
    const engine::Rect& place = piece.place;
    const engine::Rect& uv = placed.uv;
    const auto add = [&](const engine::Rect& part, bool opaque) {
      if (part.empty()) return;
      const float across = uv.width / place.width;
      const float down = uv.height / place.height;
      patches_.push_back({{part.x / whole.width, part.y / whole.height, part.width / whole.width,
                           part.height / whole.height},
                          placed.lease.get(),
                          {uv.x + (part.x - place.x) * across, uv.y + (part.y - place.y) * down,
                           part.width * across, part.height * down},
                          opaque});
    };
    const engine::Rect& middle = piece.opaque;
    if (middle.empty()) {
      add(place, false);
    } else {
      // The opaque middle, and around it the rows above and below and the columns beside it. Rows go down.
      const float last = place.y + place.height;
      const float middleLast = middle.y + middle.height;
      add(middle, true);
      add(engine::Rect::between({place.x, place.y}, {place.right(), middle.y}), false);
      add(engine::Rect::between({place.x, middleLast}, {place.right(), last}), false);
      add(engine::Rect::between({place.x, middle.y}, {middle.x, middleLast}), false);
      add(engine::Rect::between({middle.right(), middle.y}, {place.right(), middleLast}), false);
    }
    leases_.push_back(std::move(placed.lease));
  }
  return patches_;
}

// A picture that a screen loads and keeps hidden is never decoded, so its pixels take no memory. One that
// is about to be shown is uploaded a few at each frame, so that no frame does all the copying, and a new
// texture that it needs counts its bytes besides its pixels: a page to be shared, 16 MiB, most of all.
bool AtlasTexture::isReady() {
  if (placed_ || !loader_ || !loader_->decoders_) return true;
  if (!source_->decoded) {
    if (want()) loader_->request(source_);
    return false;
  }
  // What does not fit in what is left of this frame's allowance waits for the next, unless it is the first.
  const auto cost = static_cast<Allowance>(bytes() + atlas_.bytesToMake(source_->pieces));
  if (loader_->uploads_ <= 0 || (cost > loader_->uploads_ && loader_->uploads_ < loader_->uploadsPerFrame_)) {
    return false;
  }
  loader_->uploads_ -= cost;
  patches();
  return true;
}

void AtlasTexture::prefetch() {
  if (!placed_ && loader_ && loader_->decoders_ && !source_->decoded && want()) loader_->request(source_);
}

// The pictures that the last screen has let go of make room before the next screen's are decoded, rather
// than after, so that the two are never in memory together.
bool AtlasTexture::want() {
  if (std::exchange(wanted_, true)) return false;
  if (loader_ && loader_->makeRoom_) loader_->makeRoom_();
  return true;
}

bool AtlasTexture::isDecoded() const {
  return source_->decoded;
}

std::size_t AtlasTexture::bytes() const {
  if (source_->decoded) return source_->pixels * sizeof(engine::Color);
  return wanted_ ? size_.area() * sizeof(engine::Color) : 0;
}

}  // namespace platform
