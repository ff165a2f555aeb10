#include "platform/video/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "platform/system/Heap.h"
#include "platform/system/Owned.h"
#include "platform/system/Processors.h"
#include "platform/system/WorkQueue.h"
#include "platform/video/Canvas.h"
#include "platform/video/Damage.h"
#include "platform/video/Page.h"
#include "platform/video/Typesetter.h"

namespace platform {
namespace {

/// What the whole process has run, on all its threads, Mesa's among them.
double processSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

constexpr unsigned kMaxDecoders = 8;
/// Enough for the lobby and one room, of which only the pictures on show are decoded.
constexpr std::size_t kTextureBudget = std::size_t{48} << 20;
/// What a frame uploads of the pictures that wait to be shown; about 2 ms of copying without a graphics card.
constexpr AtlasTexture::Allowance kUploadsPerFrame = AtlasTexture::Allowance{4} << 20;
/// What the decoders may have done ahead of the pictures placed, which waits in memory meanwhile, beside the
/// pictures of the screen being left: with 12 MiB the memory tour read up to 100.3 MiB at a change of screen,
/// with 10 at most 98.7, for some 7 ms more to enter the lobby the first time (8 took 60 ms more).
constexpr std::size_t kLookahead = std::size_t{10} << 20;
/// As much as one of the atlas's shared pages.
constexpr std::size_t kWorthReturning = std::size_t{16} << 20;

SDL_Vertex toPixels(const engine::Vertex& vertex, engine::Vec2 pixelsPerPoint) {
  // SDL drops a whole batch for one texture coordinate that rounding has pushed past the edge.
  return {{vertex.position.x * pixelsPerPoint.x,
           (engine::kDesignSize.height - vertex.position.y) * pixelsPerPoint.y},
          {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a},
          {std::clamp(vertex.uv.x, 0.f, 1.f), std::clamp(vertex.uv.y, 0.f, 1.f)}};
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool hasOpaqueVertices(const engine::DrawList::Batch& batch) {
  return std::ranges::all_of(batch.vertices, [](const engine::Vertex& v) { return v.color.a == 255; });
}

/// The driver builds a program for each kind of batch the first time that it draws one, some milliseconds of
/// work. Each kind is drawn once before the first frame, which clears it away, so that no later frame waits
/// for one: plain and textured, on pages whose sides are powers of two and on others, each opaque and
/// blended.
void buildDriverPrograms(SDL_Renderer* renderer) {
  const auto texture = [renderer](int side) {
    return Owned<SDL_Texture, SDL_DestroyTexture>(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side));
  };
  const auto even = texture(4);
  const auto uneven = texture(3);
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const std::array<SDL_Vertex, 3> corner{
      {{{0, 0}, kWhite, {0, 0}}, {{4, 0}, kWhite, {1, 0}}, {{0, 4}, kWhite, {0, 1}}}};
  for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, premultipliedBlend()}) {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, nullptr, corner.data(), corner.size(), nullptr, 0);
    for (SDL_Texture* page : {even.get(), uneven.get()}) {
      if (!page) continue;
      SDL_SetTextureBlendMode(page, blend);
      SDL_RenderGeometry(renderer, page, corner.data(), corner.size(), nullptr, 0);
    }
  }
  SDL_RenderFlush(renderer);
}

/// The engine tells by the count of owners whether a texture is still in use, so the cache's own hold on it
/// must not show.
std::shared_ptr<engine::Texture> lent(std::shared_ptr<engine::Texture> texture) {
  const auto loan = std::make_shared<std::shared_ptr<engine::Texture>>(std::move(texture));
  return {loan, loan->get()};
}

}  // namespace

SdlRenderer::SdlRenderer(Decoding decoding)
    : atlas_([this] { return canvas().renderer(); }, [this] { return cache_.dropOldest(); }),
      cache_(kTextureBudget),
      damage_(std::make_unique<Damage>()) {
  if (decoding == Decoding::InBackground) {
    decoders_ =
        std::make_unique<WorkQueue>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDecoders));
  }
  loader_.emplace(decoders_.get(), kUploadsPerFrame, kLookahead, [this] { dropped_ += cache_.trim(); });
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::DestroyTexture::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

Canvas& SdlRenderer::canvas() {
  if (!canvas_) canvas_ = makeCanvas();
  return *canvas_;
}

std::shared_ptr<engine::Texture> SdlRenderer::loadTexture(const std::filesystem::path& file) {
  if (auto kept = cache_.find(file)) return lent(std::move(kept));
  const auto size = readImageSize(file);
  if (!size) return nullptr;
  auto texture = std::make_shared<AtlasTexture>(atlas_, file, *size, &*loader_, screen_);
  cache_.keep(file, texture);
  dropped_ += cache_.trim();
  return lent(std::move(texture));
}

std::shared_ptr<engine::Texture> SdlRenderer::renderText(const engine::TextRun& run) {
  if (!typesetter_) typesetter_ = std::make_unique<Typesetter>();
  auto image = typesetter_->set(run);
  if (!image) return nullptr;
  return std::make_shared<AtlasTexture>(atlas_, std::move(*image));
}

void SdlRenderer::draw(const engine::DrawList& frame) {
  SDL_Renderer* renderer = canvas().renderer();
  if (!std::exchange(drewAFrame_, true)) {
    buildDriverPrograms(renderer);
    atlas_.openSharedPages();
    scale_ = DrawScale(kShareOfTheRasteriser * rasteriserThreadsInUse());
    processorAtPresent_ = framesProcessorSeconds();
    presentedAt_ = std::chrono::steady_clock::now();
  }
  frameBegan_ = std::chrono::steady_clock::now();
  const ImageSize canvasSize = canvas().beginFrame();
  // Below the whole size a frame is drawn into a target of its own, which keeps its pixels as a window's
  // buffer may not, and which is then enlarged over the canvas.
  const double scale = nextScale(canvasSize);
  SDL_Texture* target = nullptr;
  if (scale < 1) {
    target = targetOfSize({std::max(1, static_cast<int>(std::lround(canvasSize.width * scale))),
                           std::max(1, static_cast<int>(std::lround(canvasSize.height * scale)))});
    if (target && SDL_SetRenderTarget(renderer, target) != 0) target = nullptr;
  } else {
    target_.reset();
    targetSize_ = {};
  }
  const ImageSize size = target ? targetSize_ : canvasSize;
  const bool scaleChanged = (target ? scale : 1.0) != drawnScale_;
  drawnScale_ = target ? scale : 1.0;
  placeInPixels(frame, size);
  // A triangle that is drawn again in the same place, in the same colours and from the same pixels of the
  // same page, lights the same pixels: what differs lies where the triangles or their pages' pixels changed.
  damage_->begin(size);
  for (std::size_t index = 0; index < frame.batches.size(); ++index) {
    const auto& batch = frame.batches[index];
    const auto* page = static_cast<const Page*>(batch.page);
    damage_->add(page, std::span(vertices_).subspan(starts_[index], batch.vertices.size()), batch.indices,
                 page ? page->renewed() : std::span<const SDL_FRect>{});
  }
  // While the window manager answers a change of size, the window may take more than one size in a few
  // frames: frames are drawn whole until the size has held for a while.
  if (drawnAt_.area() != 0 && canvasSize != drawnAt_) framesAtThisSize_ = 0;
  if (framesAtThisSize_ < kFramesBeforeKeeping) ++framesAtThisSize_;
  // A target keeps its pixels wherever it is, but the canvas that it is enlarged over may not.
  if (redraw_ == Redraw::Whole || !canvas().keepsPixels() || framesAtThisSize_ < kFramesBeforeKeeping ||
      scaleChanged)
    damage_->forget();
  const std::span<const SDL_Rect> areas = damage_->end();
  const bool whole = areas.size() == 1 && areas.front().w == size.width && areas.front().h == size.height;

  if (whole) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  // SDL's OpenGL renderer without shaders (checked with SDL 2.26.5, src/render/opengl/SDL_render_gl.c):
  // GL_CreateTexture and GL_UpdateTexture call glEnable(GL_TEXTURE_2D) to upload and glDisable after it,
  // but leave its cached `drawstate.texturing` as it was. SetDrawState calls glEnable only when whether a
  // command has a texture differs from that cache, so after an upload the next textured batch would be
  // drawn in its vertices' colours alone, white. SDL offers no call that clears its cache (binding and
  // unbinding a texture with SDL_GL_BindTexture and SDL_GL_UnbindTexture leaves the fault as it is); a
  // command without a texture makes SetDrawState disable texturing and note it, and the next textured one
  // enables it again. Uploads happen only before this, while the frame's pictures are placed. With the point
  // left out, RendererTest.PicturesUploadedBetweenFramesAreDrawnTextured shows whether an upgrade of SDL
  // still needs it.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderDrawPoint(renderer, -1, -1);

  std::size_t drawn = 0;
  batchesDrawn_ = 0;
  if (whole) {
    for (std::size_t index = 0; index < frame.batches.size(); ++index) {
      drawBatch(frame, index, frame.batches[index].indices);
    }
    drawn = size.area();
  } else {
    // SDL clears the whole canvas whatever its clip, so each area is filled with the black of a clear.
    for (const SDL_Rect& area : areas) {
      drawArea(frame, area);
      drawn += static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
  }
  damage_->drawn();
  for (const auto& batch : frame.batches) {
    if (batch.page) static_cast<Page*>(batch.page)->settle();
  }
  redrawnShare_ = static_cast<double>(drawn) / static_cast<double>(std::max<std::size_t>(size.area(), 1));
  std::span<const SDL_Rect> changed = areas;
  enlargedAtPresent_ = target && canvas().enlargesOnTheDisplay();
  if (target) {
    SDL_SetRenderTarget(renderer, nullptr);
    if (!enlargedAtPresent_) {
      enlarge(size, canvasSize, areas, whole);
      changed = enlarged_;
    }
  }
  if (whole || canvasSize != drawnAt_) drewWholeSincePresent_ = true;
  drawnAt_ = canvasSize;
  if (!drewWholeSincePresent_)
    drawnSincePresent_.insert(drawnSincePresent_.end(), changed.begin(), changed.end());

  // A frame that uploads pictures for a screen that has just come, or that is drawn whole while the window
  // settles on a new size, tells little of the frames to come.
  telling_ = !loader_->hasUploaded() && !(canvas().keepsPixels() && framesAtThisSize_ < kFramesBeforeKeeping);
  loader_->endFrame();
  if (canvasSize != screen_) {
    screen_ = canvasSize;
    cache_.showOn(screen_);
  }
  dropped_ += cache_.trim();
  if (dropped_ >= kWorthReturning) {
    returnFreeMemory();
    dropped_ = 0;
  }
}

void SdlRenderer::present(bool whole, std::optional<double> turn) {
  if (enlargedAtPresent_ && target_) {
    SDL_SetRenderTarget(canvas().renderer(), target_.get());
    canvas().presentEnlarged(targetSize_, drawnSincePresent_, whole || drewWholeSincePresent_, drawnAt_);
    SDL_SetRenderTarget(canvas().renderer(), nullptr);
  } else {
    canvas().present(drawnSincePresent_, whole || drewWholeSincePresent_, drawnAt_);
  }
  drawnSincePresent_.clear();
  drewWholeSincePresent_ = false;
  // A graphics card may hold the frame back until the display's next refresh, which would count as the
  // frame's own time; and it draws every pixel in time.
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> sinceLast = now - std::exchange(presentedAt_, now);
  const double processor = std::exchange(processorAtPresent_, framesProcessorSeconds());
  if (turn && canvas().drawsInSoftware() && telling_) {
    // The processors kept busy since the last frame was shown, at the frame rate at most.
    const double busy = (processorAtPresent_ - processor) / std::max(sinceLast.count(), *turn) * *turn;
    const std::chrono::duration<double> took = now - frameBegan_;
    if (scale_.frameTook({took.count(), busy}, *turn, smallestScale(drawnAt_)))
      engine::logLine(fmt::format("drawing at {} of the window's size", scale_.scale()));
  }
}

// Pictures decoded in the background for a screen to come are no cost of the frames.
double SdlRenderer::framesProcessorSeconds() {
  return processSeconds() - (decoders_ ? decoders_->processorSeconds() : 0);
}

double SdlRenderer::nextScale(ImageSize canvasSize) {
  if (fixedScale_) return std::clamp(*fixedScale_, DrawScale::kSteps.back(), 1.0);
  // A window made smaller is drawn whole again.
  if (scale_.scale() < DrawScale::least(smallestScale(canvasSize))) scale_.reset();
  return scale_.scale();
}

// The pictures are made for twice the design's size, and below the design's size a frame loses more than
// it gains in time: a window no larger than that is always drawn pixel for pixel. A larger one whose frames
// keep too many processors busy at the design's size may be drawn a step smaller.
double SdlRenderer::smallestScale(ImageSize canvasSize) {
  return std::max({engine::kDesignSize.width / std::max(canvasSize.width, 1),
                   engine::kDesignSize.height / std::max(canvasSize.height, 1), 0.f});
}

SDL_Texture* SdlRenderer::targetOfSize(ImageSize size) {
  if (target_ && targetSize_ == size) return target_.get();
  target_.reset(SDL_CreateTexture(canvas().renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  size.width, size.height));
  targetSize_ = target_ ? size : ImageSize{};
  if (!target_) return nullptr;
  SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
  // A new target holds nothing that was drawn.
  damage_->forget();
  return target_.get();
}

// The whole target is stretched over the whole canvas each time, clipped to where it changed, so that every
// pixel comes out as in a frame enlarged whole.
void SdlRenderer::enlarge(ImageSize from, ImageSize to, std::span<const SDL_Rect> areas, bool whole) {
  SDL_Renderer* renderer = canvas().renderer();
  enlarged_.clear();
  if (whole) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, target_.get(), nullptr, nullptr);
    return;
  }
  for (const SDL_Rect& area : areas) {
    const SDL_Rect& place = enlarged_.emplace_back(enlargedArea(area, from, to));
    if (place.w <= 0 || place.h <= 0) continue;
    SDL_RenderSetClipRect(renderer, &place);
    SDL_RenderCopy(renderer, target_.get(), nullptr, nullptr);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::placeInPixels(const engine::DrawList& frame, ImageSize size) {
  const engine::Vec2 pixelsPerPoint{static_cast<float>(size.width) / engine::kDesignSize.width,
                                    static_cast<float>(size.height) / engine::kDesignSize.height};
  vertices_.clear();
  starts_.clear();
  bounds_.clear();
  for (const auto& batch : frame.batches) {
    starts_.push_back(vertices_.size());
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const engine::Vertex& vertex : batch.vertices) {
      const SDL_Vertex& pixel = vertices_.emplace_back(toPixels(vertex, pixelsPerPoint));
      left = std::min(left, pixel.position.x);
      right = std::max(right, pixel.position.x);
      top = std::min(top, pixel.position.y);
      bottom = std::max(bottom, pixel.position.y);
    }
    // A pixel is lit where its centre is covered, so one beyond the corners is as far as an edge reaches.
    bounds_.push_back(batch.indices.empty()
                          ? SDL_FRect{}
                          : SDL_FRect{left - 1, top - 1, right - left + 2, bottom - top + 2});
  }
}

void SdlRenderer::drawArea(const engine::DrawList& frame, const SDL_Rect& area) {
  SDL_Renderer* renderer = canvas().renderer();
  SDL_RenderSetClipRect(renderer, &area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, nullptr);
  const SDL_FRect within{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                         static_cast<float>(area.h)};
  // Whole batches, even where only a few of their triangles reach into the area: Mesa's rasteriser draws two
  // triangles that make a rectangle otherwise than two that do not, so that a triangle given without its
  // other half may come out a level different in a few pixels.
  for (std::size_t index = 0; index < frame.batches.size(); ++index) {
    if (overlap(bounds_[index], within) && reaches(frame.batches[index], index, within))
      drawBatch(frame, index, frame.batches[index].indices);
  }
}

// Mesa takes memory for what it needs of its state for every batch drawn, even one whose triangles all lie
// outside the clip; with every batch whose bounds reach into each area, that came to more than 4 MiB a frame.
bool SdlRenderer::reaches(const engine::DrawList::Batch& batch, std::size_t index,
                          const SDL_FRect& area) const {
  const SDL_Vertex* vertices = &vertices_[starts_[index]];
  const std::span<const int> indices = batch.indices;
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const SDL_FPoint& a = vertices[indices[first]].position;
    const SDL_FPoint& b = vertices[indices[first + 1]].position;
    const SDL_FPoint& c = vertices[indices[first + 2]].position;
    const float left = std::min({a.x, b.x, c.x});
    const float top = std::min({a.y, b.y, c.y});
    // A pixel is lit where its centre is covered, so one beyond the corners is as far as an edge reaches.
    if (overlap(
            {left - 1, top - 1, std::max({a.x, b.x, c.x}) - left + 2, std::max({a.y, b.y, c.y}) - top + 2},
            area))
      return true;
  }
  return false;
}

void SdlRenderer::drawBatch(const engine::DrawList& frame, std::size_t index, std::span<const int> indices) {
  const auto& batch = frame.batches[index];
  if (indices.empty()) return;
  SDL_Renderer* renderer = canvas().renderer();
  const auto* page = static_cast<Page*>(batch.page);
  SDL_Texture* texture = page ? page->texture() : nullptr;
  if (page && !texture) return;

  // Without a graphics card, a background that need not be blended costs markedly less, and Mesa leaves
  // undrawn whatever lies under the squares of its tiles that an opaque batch fills.
  const bool opaque = batch.opaque || ((!page || page->isOpaque()) && hasOpaqueVertices(batch));
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : premultipliedBlend();
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, blend);
  }
  ++batchesDrawn_;
  SDL_RenderGeometry(renderer, texture, &vertices_[starts_[index]], static_cast<int>(batch.vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace platform
