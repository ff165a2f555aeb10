// The renderer port over SDL: what drawing to a window and drawing to memory have in common.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Atlas.h"
#include "platform/video/TextureCache.h"

struct SDL_Vertex;

namespace platform {

class Canvas;
class Typesetter;
class WorkQueue;

enum class Decoding { InBackground, AtFirstDraw };

class SdlRenderer : public engine::Renderer {
public:
  ~SdlRenderer() override;

  std::shared_ptr<engine::Texture> loadTexture(const std::filesystem::path& file) final;
  std::shared_ptr<engine::Texture> renderText(const engine::TextRun& run) final;
  void draw(const engine::DrawList& frame) final;
  /// The threads that decode pictures in the background, if it has them; other slow work may join them.
  WorkQueue* decoders() const { return decoders_.get(); }

protected:
  explicit SdlRenderer(Decoding decoding);

  /// Made when it is first needed.
  Canvas& canvas();
  bool hasCanvas() const { return canvas_ != nullptr; }

private:
  virtual std::unique_ptr<Canvas> makeCanvas() const = 0;
  void drawBatch(const engine::DrawList::Batch& batch, engine::Vec2 pixelsPerPoint);

  std::unique_ptr<Canvas> canvas_;  ///< First, so that it outlives the pages.
  Atlas atlas_;
  std::unique_ptr<WorkQueue> decoders_;
  /// Outlives the cache, since the textures tell it when they go.
  std::optional<AtlasTexture::Loader> loader_;
  TextureCache cache_;
  std::unique_ptr<Typesetter> typesetter_;
  std::vector<SDL_Vertex> vertices_;  ///< Kept between batches for its capacity.
  bool drewAFrame_ = false;
  std::size_t dropped_ = 0;  ///< Bytes of pictures let go of since the heap last gave memory back.
};

}  // namespace platform
