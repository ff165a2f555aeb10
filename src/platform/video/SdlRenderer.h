// The renderer port over SDL: what drawing to a window and drawing to memory have in common.
#pragma once

#include <memory>
#include <vector>

#include "engine/ports/Renderer.h"

struct SDL_Vertex;

namespace platform {

class Canvas;
class Typesetter;
class WorkQueue;

enum class Decoding { InBackground, AtFirstDraw };

class SdlRenderer : public engine::Renderer {
public:
  ~SdlRenderer() override;

  std::unique_ptr<engine::Texture> loadTexture(const std::filesystem::path& file) final;
  std::unique_ptr<engine::Texture> renderText(const engine::TextRun& run) final;
  void draw(const engine::DrawList& frame) final;

protected:
  explicit SdlRenderer(Decoding decoding);

  virtual Canvas& canvas() = 0;

private:
  void drawBatch(const engine::DrawList::Batch& batch, engine::Vec2 pixelsPerPoint);

  std::unique_ptr<WorkQueue> mDecoders;
  std::unique_ptr<Typesetter> mTypesetter;
  std::vector<SDL_Vertex> mVertices;  ///< Kept between batches for its capacity.
};

}  // namespace platform
