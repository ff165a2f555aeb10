// A texture that knows its size at once, is decoded when it is first needed, by another thread where there
// are decoders, and takes its place in the atlas only when it is first drawn.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Atlas.h"

namespace platform {

class WorkQueue;

class AtlasTexture final : public engine::Texture {
  struct Source;

public:
  /// What may be uploaded ahead of the frame in which it is drawn, counted down by each texture that is.
  using Allowance = std::ptrdiff_t;
  /// What the textures of files share while they load.
  class Loader {
  public:
    /// Without decoders a picture is decoded and uploaded by its first draw. The decoders work at most
    /// `lookahead` bytes ahead of the pictures placed, since what they have done waits in memory until then;
    /// a frame uploads, and makes textures for, at most `uploads` bytes of pictures that it does not yet
    /// draw, or one picture however large.
    Loader(WorkQueue* decoders, Allowance uploads, std::size_t lookahead, std::function<void()> makeRoom)
        : decoders_(decoders),
          uploadsPerFrame_(uploads),
          uploads_(uploads),
          lookahead_(lookahead),
          makeRoom_(std::move(makeRoom)) {}

    /// Once a frame. What was decoded ahead and is still not drawn, such as a picture that is wholly
    /// transparent for now, no longer holds the decoders back.
    void endFrame();
    /// Whether this frame has uploaded a picture, as the first frames of a screen do.
    bool hasUploaded() const { return uploads_ < uploadsPerFrame_; }

  private:
    friend class AtlasTexture;

    void request(const std::shared_ptr<Source>& source);
    void release(Source& source);
    void post(const std::shared_ptr<Source>& source);
    void postWaiting();
    bool hasRoomFor(const Source& source) const;

    WorkQueue* decoders_;
    Allowance uploadsPerFrame_;
    Allowance uploads_;
    std::size_t lookahead_;
    std::function<void()> makeRoom_;
    std::size_t ahead_ = 0;  ///< Bytes of pictures given to the decoders and not yet placed.
    std::vector<std::weak_ptr<Source>> given_;
    std::deque<std::weak_ptr<Source>> waiting_;
  };

  /// `screen` is the canvas's size in pixels, where it is known.
  AtlasTexture(Atlas& atlas, std::filesystem::path file, ImageSize size, Loader* loader,
               ImageSize screen = {});
  AtlasTexture(Atlas& atlas, Image premultiplied);
  ~AtlasTexture() override;
  AtlasTexture(const AtlasTexture&) = delete;
  AtlasTexture& operator=(const AtlasTexture&) = delete;

  engine::Size pixelSize() const override;
  std::span<const engine::Patch> patches() override;
  bool isReady() override;
  void prefetch() override;

  /// A background, which fills the screen, is held at the size that the screen shows it at, where that is
  /// smaller than its own: drawn over the screen's pixels it shows the same as the picture would. When the
  /// screen changes size, such a picture is made again for it from its file: asked of the decoders at once
  /// where it is wanted, and otherwise when it is next drawn.
  void showOn(ImageSize screen);

  bool isPlaced() const { return placed_; }
  bool isDecoded() const;
  /// What its pixels take: nothing before they are wanted, and the most that they can while they are decoded.
  std::size_t bytes() const;

private:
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
