// The renderer port over SDL: what drawing to a window and drawing to memory have in common.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ports/Renderer.h"
#include "platform/video/Atlas.h"
#include "platform/video/DrawScale.h"
#include "platform/video/TextureCache.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Canvas;
class Damage;
class Typesetter;
class WorkQueue;

enum class Decoding { InBackground, AtFirstDraw };

/// Where the canvas keeps its pixels from one frame to the next, a frame is drawn again only where it differs
/// from the last, which gives the same pixels as drawing it whole.
enum class Redraw { Changes, Whole };

class SdlRenderer : public engine::Renderer {
public:
  ~SdlRenderer() override;

  std::shared_ptr<engine::Texture> loadTexture(const std::filesystem::path& file) final;
  std::shared_ptr<engine::Texture> renderText(const engine::TextRun& run) final;
  void draw(const engine::DrawList& frame) final;
  /// The threads that decode pictures in the background, if it has them; other slow work may join them.
  WorkQueue* decoders() const { return decoders_.get(); }

  void setRedraw(Redraw redraw) { redraw_ = redraw; }
  /// Draws every frame at this share of the canvas's sides, enlarged to fill it, rather than at the share
  /// that the frames' times choose in a window drawn without a graphics card.
  void drawAtScale(double share) { fixedScale_ = share; }
  /// The share of the canvas's sides that the last frame was drawn at.
  double drawnScale() const { return drawnScale_; }
  /// Of the last frame drawn, the share of the canvas's pixels that were drawn again.
  double redrawnShare() const { return redrawnShare_; }
  /// Of the last frame drawn, the batches handed to the driver: a batch counts once for each area that it is
  /// drawn again in.
  std::size_t batchesDrawn() const { return batchesDrawn_; }

protected:
  explicit SdlRenderer(Decoding decoding);

  /// The canvas's size in pixels, as far as it is known before the canvas is made, for the pictures loaded
  /// until then.
  void expectScreen(ImageSize screen) { screen_ = screen; }
  /// Made when it is first needed.
  Canvas& canvas();
  bool hasCanvas() const { return canvas_ != nullptr; }
  /// Shows what was drawn since the last call: on a canvas that keeps its pixels, only the parts drawn again,
  /// unless `whole`. Where a frame has a turn of so many seconds, and the canvas is drawn without a graphics
  /// card, the time that it took chooses the share of the canvas's size that the next frames are drawn at.
  void present(bool whole, std::optional<double> turn = std::nullopt);

private:
  virtual std::unique_ptr<Canvas> makeCanvas() const = 0;
  /// Each batch's vertices in pixels, top down, and the bounds of what they may light.
  void placeInPixels(const engine::DrawList& frame, ImageSize size);
  void drawArea(const engine::DrawList& frame, const SDL_Rect& area);
  /// Whether any of the batch's triangles may light a pixel of the area.
  bool reaches(const engine::DrawList::Batch& batch, std::size_t index, const SDL_FRect& area) const;
  void drawBatch(const engine::DrawList& frame, std::size_t index, std::span<const int> indices);
  /// The scale of the next frame, and the target that it is drawn into below the whole.
  double nextScale(ImageSize canvasSize);
  static double smallestScale(ImageSize canvasSize);
  /// What the process has run for its frames so far, on all its threads but the decoders'.
  double framesProcessorSeconds();
  SDL_Texture* targetOfSize(ImageSize size);
  /// Copies what was drawn into the target to the canvas, enlarged, and notes where the canvas changed.
  void enlarge(ImageSize from, ImageSize to, std::span<const SDL_Rect> areas, bool whole);

  std::unique_ptr<Canvas> canvas_;  ///< First, so that it outlives the pages.
  ImageSize screen_;                ///< The canvas's size in pixels, as the pictures last heard it.
  Atlas atlas_;
  std::unique_ptr<WorkQueue> decoders_;
  /// Outlives the cache, since the textures tell it when they go.
  std::optional<AtlasTexture::Loader> loader_;
  TextureCache cache_;
  std::unique_ptr<Typesetter> typesetter_;
  std::unique_ptr<Damage> damage_;
  Redraw redraw_ = Redraw::Changes;
  double redrawnShare_ = 1;
  std::size_t batchesDrawn_ = 0;
  std::vector<SDL_Rect> drawnSincePresent_;
  bool drewWholeSincePresent_ = false;
  ImageSize drawnAt_;
  /// Frames drawn at the canvas's present size since it last changed, up to the number that must pass before
  /// a frame is drawn only where it changed.
  static constexpr int kFramesBeforeKeeping = 30;
  int framesAtThisSize_ = kFramesBeforeKeeping;
  // Kept between frames for their capacity.
  std::vector<SDL_Vertex> vertices_;
  std::vector<std::size_t> starts_;  ///< Where each batch's vertices start.
  std::vector<SDL_FRect> bounds_;
  bool drewAFrame_ = false;
  std::optional<double> fixedScale_;
  /// Of the processors that Mesa's rasteriser draws with, the share that the frames may keep busy at the
  /// full frame rate, before they are drawn smaller: the rest are the machine's other work. At full screen
  /// on 4 processors the big win kept 3 of them busy at half the sides, and takes 2 at three eighths.
  static constexpr double kShareOfTheRasteriser = 0.625;
  DrawScale scale_;
  double processorAtPresent_ = 0;
  std::chrono::steady_clock::time_point presentedAt_;
  bool telling_ = false;  ///< Whether the cost of the last frame drawn tells of the frames to come.
  double drawnScale_ = 1;
  /// What a frame below the whole size is drawn into, which keeps its pixels between frames.
  struct DestroyTexture {
    void operator()(SDL_Texture* texture) const;
  };
  std::unique_ptr<SDL_Texture, DestroyTexture> target_;
  ImageSize targetSize_;
  std::vector<SDL_Rect> enlarged_;
  /// Whether the last frame drawn into the target is to be enlarged by the display when it is shown.
  bool enlargedAtPresent_ = false;
  std::chrono::steady_clock::time_point frameBegan_;
  std::size_t dropped_ = 0;  ///< Bytes of pictures let go of since the heap last gave memory back.
};

}  // namespace platform
