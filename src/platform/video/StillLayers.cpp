#include "platform/video/StillLayers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "platform/video/Damage.h"
#include "platform/video/Page.h"

namespace platform {
namespace {

/// Frames in a row that the kept pixels must serve too few of the due tiles before they are kept anew, so
/// that a screen that is still changing is left to settle.
constexpr int kFramesToSettle = 10;
/// At least this share of the due tiles must be drawn from the kept pixels for them to serve.
constexpr double kServes = 0.5;
/// Frames after keeping before keeping again, whatever changes.
constexpr int kFramesBetweenKeeping = 60;

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15;

std::uint64_t mixed(std::uint64_t run, std::uint64_t digest) {
  return (std::rotl(run, 7) ^ digest) * kGolden;
}

/// Calls `visit` with each tile that the triangle may light.
template <class Visit>
void forEachTile(const Damage& damage, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 Visit visit) {
  const Damage::Span across = damage.columns(std::min({a.position.x, b.position.x, c.position.x}),
                                             std::max({a.position.x, b.position.x, c.position.x}));
  const Damage::Span down = damage.rows(std::min({a.position.y, b.position.y, c.position.y}),
                                        std::max({a.position.y, b.position.y, c.position.y}));
  const auto columns = static_cast<std::size_t>(damage.tileColumns());
  for (int row = down.first; row <= down.last; ++row) {
    for (int column = across.first; column <= across.last; ++column) {
      visit(static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column));
    }
  }
}

}  // namespace

bool StillLayers::plan(const engine::DrawList& frame, std::span<const SDL_Vertex> vertices,
                       std::span<const std::size_t> starts, Damage& damage, ImageSize size) {
  keeping_.clear();
  passes_.clear();
  if (texture_ && size != size_) {
    texture_.reset();
    kept_.clear();
  }
  const std::vector<bool>& due = damage.dueTiles();
  const std::size_t count = due.size();
  const bool hasKept = texture_ != nullptr && kept_.size() == count;
  tiles_.assign(count, Tile{});
  for (std::size_t tile = 0; tile < count; ++tile) {
    tiles_[tile].matched = tiles_[tile].awaiting = hasKept && kept_[tile] == kNothingKept;
  }
  const std::size_t batches = frame.batches.size();
  for (std::size_t index = 0; index < batches; ++index) {
    const auto& batch = frame.batches[index];
    follow(index, batch, vertices.subspan(starts[index], batch.vertices.size()), damage, hasKept);
  }
  std::size_t dueTiles = 0;
  std::size_t served = 0;
  std::size_t worthKeeping = 0;
  for (std::size_t tile = 0; tile < count; ++tile) {
    Tile& state = tiles_[tile];
    if (state.changed == kNone) state.changed = batches;
    if (state.afterKept == kNone) state.afterKept = batches;
    if (!due[tile]) continue;
    ++dueTiles;
    if (hasKept && state.matched) ++served;
    // Keeping spares something where more than the lowest batch stays under what changes.
    if (state.keepable != kNothingKept && state.changed > 1) ++worthKeeping;
  }
  // The whole of the screen is due after a change of size or of the canvas's pixels: drawn whole as before.
  if (dueTiles == count && !hasKept) return false;
  ++sinceKept_;
  const bool serves = hasKept && static_cast<double>(served) >= kServes * static_cast<double>(dueTiles);
  framesUnkept_ = serves ? 0 : framesUnkept_ + 1;
  if (!serves) {
    if (framesUnkept_ < kFramesToSettle || sinceKept_ < kFramesBetweenKeeping ||
        static_cast<double>(worthKeeping) < kServes * static_cast<double>(dueTiles))
      return false;
    planKeeping(frame, vertices, starts, damage);
    // The canvas then shows only what is kept: all of it is drawn again over it, in the same order, so that
    // where the rectangles overlap the last one's pixels show, as in the texture.
    for (const RedrawPass& keeping : keeping_)
      passes_.push_back({keeping.area, keeping.until, batches, true});
    return true;
  }
  addPassesOverKept(damage, due, batches);
  return true;
}

// Each tile's run takes in every triangle that reaches it, as the tile's digest does, so that what changes
// elsewhere in a batch leaves it as it is. A triangle on a page whose pixels under it changed, or that has no
// texture yet and so draws nothing, counts as one that changes.
void StillLayers::follow(std::size_t index, const engine::DrawList::Batch& batch,
                         std::span<const SDL_Vertex> vertices, const Damage& damage, bool hasKept) {
  const auto* page = static_cast<const Page*>(batch.page);
  const bool drawn = !page || page->texture();
  const std::span<const SDL_FRect> renewed = page ? page->renewed() : std::span<const SDL_FRect>{};
  reached_.clear();
  const std::span<const int> indices = batch.indices;
  const std::uint64_t kind = Damage::kindOf(vertices, indices);
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[first])];
    const SDL_Vertex& b = vertices[static_cast<std::size_t>(indices[first + 1])];
    const SDL_Vertex& c = vertices[static_cast<std::size_t>(indices[first + 2])];
    const bool changes = !batch.still || !drawn || Damage::showsAny(renewed, a, b, c);
    // What changes never matches what was kept.
    const std::uint64_t digest = changes ? ++changes_ : Damage::digestOf(kind, batch.page, a, b, c);
    forEachTile(damage, a, b, c, [&](std::size_t at) {
      Tile& tile = tiles_[at];
      if (tile.lastBatch != index + 1) {
        tile.lastBatch = index + 1;
        reached_.push_back(at);
        if (tile.awaiting) {
          tile.afterKept = index;
          tile.awaiting = false;
        }
      }
      if (changes && tile.changed == kNone) tile.changed = index;
      tile.run = mixed(tile.run, digest);
    });
  }
  // Between batches: where a tile's run is what was kept of it, the batches from its next on are drawn over.
  for (const std::size_t at : reached_) {
    Tile& tile = tiles_[at];
    if (tile.changed == kNone) tile.keepable = tile.run;
    if (hasKept && !tile.matched && tile.run == kept_[at]) {
      tile.matched = tile.awaiting = true;
      tile.keptUntil = index + 1;
    }
  }
}

// Each tile may keep the batches before the first over it that changes, or fewer. Tiles that share that
// batch are gathered into rectangles, which are joined, each keeping what all of its tiles may, until few
// enough are left to be drawn at once; a tile keeps what the last rectangle over it keeps.
void StillLayers::planKeeping(const engine::DrawList& frame, std::span<const SDL_Vertex> vertices,
                              std::span<const std::size_t> starts, Damage& damage) {
  const std::size_t count = tiles_.size();
  gatherByFirstChange(damage, frame.batches.size());
  const auto areaOf = [](const SDL_Rect& rect) { return static_cast<long long>(rect.w) * rect.h; };
  while (keeping_.size() > Damage::kMostAreas) {
    long long leastWaste = std::numeric_limits<long long>::max();
    std::size_t bestA = 0;
    std::size_t bestB = 0;
    for (std::size_t a = 0; a < keeping_.size(); ++a) {
      for (std::size_t b = a + 1; b < keeping_.size(); ++b) {
        SDL_Rect both;
        SDL_UnionRect(&keeping_[a].area, &keeping_[b].area, &both);
        const long long waste = areaOf(both) - areaOf(keeping_[a].area) - areaOf(keeping_[b].area);
        if (waste < leastWaste) {
          leastWaste = waste;
          bestA = a;
          bestB = b;
        }
      }
    }
    RedrawPass& joined = keeping_[bestA];
    SDL_UnionRect(&joined.area, &keeping_[bestB].area, &joined.area);
    joined.until = std::min(joined.until, keeping_[bestB].until);
    keeping_.erase(keeping_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  const int columns = damage.tileColumns();
  for (const RedrawPass& pass : keeping_) {
    const int right = (pass.area.x + pass.area.w - 1) / Damage::kTile;
    const int bottom = (pass.area.y + pass.area.h - 1) / Damage::kTile;
    for (int row = pass.area.y / Damage::kTile; row <= bottom; ++row) {
      for (int column = pass.area.x / Damage::kTile; column <= right; ++column) {
        Tile& tile = tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(column)];
        tile.matched = true;
        tile.keptUntil = tile.afterKept = pass.until;
        tile.run = kNothingKept;
      }
    }
  }
  // What each tile keeps, as the runs of the frames to come will find it.
  for (std::size_t index = 0; index < frame.batches.size(); ++index) {
    const auto& batch = frame.batches[index];
    const auto own = vertices.subspan(starts[index], batch.vertices.size());
    const std::span<const int> indices = batch.indices;
    const std::uint64_t kind = Damage::kindOf(own, indices);
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
      const SDL_Vertex& a = own[static_cast<std::size_t>(indices[first])];
      const SDL_Vertex& b = own[static_cast<std::size_t>(indices[first + 1])];
      const SDL_Vertex& c = own[static_cast<std::size_t>(indices[first + 2])];
      const std::uint64_t digest = Damage::digestOf(kind, batch.page, a, b, c);
      forEachTile(damage, a, b, c, [&](std::size_t at) {
        Tile& tile = tiles_[at];
        if (index < tile.keptUntil) tile.run = mixed(tile.run, digest);
      });
    }
  }
  keepNext_.resize(count);
  for (std::size_t tile = 0; tile < count; ++tile) keepNext_[tile] = tiles_[tile].run;
}

void StillLayers::gatherByFirstChange(Damage& damage, std::size_t frameBatches) {
  keys_.clear();
  for (const Tile& tile : tiles_) {
    if (std::ranges::find(keys_, tile.changed) == keys_.end()) keys_.push_back(tile.changed);
  }
  mask_.resize(tiles_.size());
  for (const std::size_t shared : keys_) {
    for (std::size_t tile = 0; tile < tiles_.size(); ++tile) mask_[tile] = tiles_[tile].changed == shared;
    for (const SDL_Rect& area : damage.coverOf(mask_))
      keeping_.push_back({area, 0, std::min(shared, frameBatches), false});
  }
}

// The due tiles are joined as they would be without the kept pixels; an area whose tiles all share a batch
// to be drawn from is drawn over the kept pixels, any other from black.
void StillLayers::addPassesOverKept(Damage& damage, const std::vector<bool>& due, std::size_t frameBatches) {
  const int columns = damage.tileColumns();
  for (const SDL_Rect& area : damage.joinedOf(due)) {
    std::size_t from = 0;
    std::size_t until = frameBatches;
    bool serves = true;
    const int right = (area.x + area.w - 1) / Damage::kTile;
    const int bottom = (area.y + area.h - 1) / Damage::kTile;
    for (int row = area.y / Damage::kTile; serves && row <= bottom; ++row) {
      for (int column = area.x / Damage::kTile; serves && column <= right; ++column) {
        const Tile& tile = tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                  static_cast<std::size_t>(column)];
        from = std::max(from, tile.keptUntil);
        until = std::min(until, tile.afterKept);
        serves = tile.matched && from <= until;
      }
    }
    passes_.push_back(serves ? RedrawPass{area, until, frameBatches, true}
                             : RedrawPass{area, 0, frameBatches, false});
  }
}

void StillLayers::pass(bool forget) {
  keeping_.clear();
  passes_.clear();
  if (!forget) return;
  texture_.reset();
  kept_.clear();
  framesUnkept_ = 0;
}

// The pixels are copied as they are from the canvas, the driver's own copy, so that they are exactly those
// that were drawn; SDL has no call for it.
bool StillLayers::keep(SDL_Renderer* renderer, ImageSize size) {
  sinceKept_ = 0;
  framesUnkept_ = 0;
  using CopyTexSubImage =
      void (*)(unsigned target, int level, int xoffset, int yoffset, int x, int y, int width, int height);
  constexpr unsigned kTexture2D = 0x0DE1;  // GL_TEXTURE_2D
  static const auto copy = reinterpret_cast<CopyTexSubImage>(SDL_GL_GetProcAddress("glCopyTexSubImage2D"));
  if (!texture_ || size != size_) {
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.width,
                                     size.height));
    size_ = size;
  }
  SDL_RenderFlush(renderer);
  if (!copy || !texture_ || SDL_GL_BindTexture(texture_.get(), nullptr, nullptr) != 0) {
    texture_.reset();
    kept_.clear();
    return false;
  }
  // OpenGL counts the canvas's rows from the bottom, and so the texture holds them.
  copy(kTexture2D, 0, 0, 0, 0, 0, size.width, size.height);
  SDL_GL_UnbindTexture(texture_.get());
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  kept_ = keepNext_;
  // SDL's OpenGL renderer forgets that binding a texture left texturing on (see SdlRenderer::draw): a command
  // without a texture puts its record right.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderDrawPoint(renderer, -1, -1);
  return true;
}

// The texture holds its rows from the bottom up, as they were drawn into it.
void StillLayers::drawKept(SDL_Renderer* renderer, const SDL_Rect& area) const {
  const float left = static_cast<float>(area.x);
  const float right = static_cast<float>(area.x + area.w);
  const float top = static_cast<float>(area.y);
  const float bottom = static_cast<float>(area.y + area.h);
  const float width = static_cast<float>(size_.width);
  const float height = static_cast<float>(size_.height);
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const std::array<SDL_Vertex, 4> corners{{{{left, top}, kWhite, {left / width, 1 - top / height}},
                                           {{right, top}, kWhite, {right / width, 1 - top / height}},
                                           {{right, bottom}, kWhite, {right / width, 1 - bottom / height}},
                                           {{left, bottom}, kWhite, {left / width, 1 - bottom / height}}}};
  constexpr std::array<int, 6> kTwoTriangles{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture_.get(), corners.data(), static_cast<int>(corners.size()),
                     kTwoTriangles.data(), static_cast<int>(kTwoTriangles.size()));
}

}  // namespace platform
