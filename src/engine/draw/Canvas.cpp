/*
 * Collects the quads of a frame into batches by texture page, clipped to the visible region.
 * Pictures are reduced to their inked part, mapped onto the patches of their texture, cut to each
 * piece of the region and added to a batch that keeps the visible order. While the canvas is
 * asking, the same drawing calls only query or prefetch textures and add no quads. list_.batches
 * and coverage_ run in parallel, so whatever inserts into or clears one must do the same to the
 * other.
 */
#include "engine/draw/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

/// A quad, or what is left of it: each edge of a rectangle can add one corner.
struct Polygon {
  std::array<Vertex, 8> corners;
  std::size_t count = 0;

  void add(const Vertex& corner) {
    if (count < corners.size()) corners[count++] = corner;
  }
};

/// Keeps the side on which `distance` is not negative.
template <class Distance>
Polygon cut(const Polygon& polygon, Distance distance) {
  // Walks the edges from a to b, keeping each corner inside and adding a point wherever an edge
  // crosses the line.
  Polygon kept;
  for (std::size_t i = 0; i < polygon.count; ++i) {
    const Vertex& a = polygon.corners[i];
    const Vertex& b = polygon.corners[(i + 1) % polygon.count];
    const float fromA = distance(a.position);
    const float fromB = distance(b.position);
    if (fromA >= 0) kept.add(a);
    if ((fromA >= 0) != (fromB >= 0)) {
      // The signs differ here, so the divisor is not 0. Distances of 3 and -1 put the crossing at
      // 0.75 of the way from a to b.
      const float share = fromA / (fromA - fromB);
      // All corners of a quad have one colour, so it needs no blending.
      kept.add({lerp(a.position, b.position, share), a.color, lerp(a.uv, b.uv, share)});
    }
  }
  return kept;
}

Polygon cutTo(Polygon polygon, const Rect& window) {
  polygon = cut(polygon, [&](Vec2 p) { return p.x - window.x; });
  polygon = cut(polygon, [&](Vec2 p) { return window.right() - p.x; });
  polygon = cut(polygon, [&](Vec2 p) { return p.y - window.y; });
  return cut(polygon, [&](Vec2 p) { return window.top() - p.y; });
}

void append(DrawList::Batch& batch, const Polygon& polygon) {
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), polygon.corners.begin(),
                        polygon.corners.begin() + polygon.count);
  // A fan around the first corner: four corners give the triangles 0 1 2 and 0 2 3, and fewer than
  // three give none.
  for (int i = 2; i < static_cast<int>(polygon.count); ++i) {
    batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
  }
}

/// The place in `to` that corresponds to `part` of `from`.
Rect mapped(const Rect& part, const Rect& from, const Rect& to) {
  // `from` must not have a width or height of 0. A negative height is fine and turns the result
  // over.
  const float across = to.width / from.width;
  const float up = to.height / from.height;
  return {to.x + (part.x - from.x) * across, to.y + (part.y - from.y) * up, part.width * across,
          part.height * up};
}

// Describes the same area from its other edge: y 0.4 with height -0.3 becomes y 0.1 with height
// 0.3. Texture rectangles that run upwards need this before contains, overlaps or intersection,
// which expect positive sizes. A second call turns it back.
Rect upsideDown(const Rect& rect) {
  return {rect.x, rect.top(), rect.width, -rect.height};
}

/// Where a length is cut for two rims, which shrink when they would not fit.
std::array<float, 4> cuts(float start, float length, float firstRim, float lastRim) {
  // Rims of 30 and 10 in a length of 20 shrink by half to 15 and 5, which leaves nothing between
  // them.
  const float shrink = firstRim + lastRim > length ? length / (firstRim + lastRim) : 1;
  return {start, start + firstRim * shrink, start + length - lastRim * shrink, start + length};
}

void subtract(std::vector<Rect>& region, const Rect& hole) {
  std::vector<Rect> rest;
  for (const Rect& piece : region) {
    if (!piece.overlaps(hole)) {
      rest.push_back(piece);
      continue;
    }
    // What remains is a strip below and one above at full width, and the two sides at the height
    // of the gap. They do not overlap, so nothing is drawn twice: a hole of 2 by 2 in the middle
    // of 10 by 10 leaves two strips of 10 by 4 and two sides of 4 by 2.
    const Rect gap = piece.intersection(hole);
    for (const Rect& side : {Rect::between({piece.x, piece.y}, {piece.right(), gap.y}),
                             Rect::between({piece.x, gap.top()}, {piece.right(), piece.top()}),
                             Rect::between({piece.x, gap.y}, {gap.x, gap.top()}),
                             Rect::between({gap.right(), gap.y}, {piece.right(), gap.top()})}) {
      if (!side.empty()) rest.push_back(side);
    }
  }
  region = std::move(rest);
}

}  // namespace

Canvas::Clip::Clip(Canvas& canvas, const Rect& window) : canvas_(canvas), before_(canvas.region_) {
  // Pieces outside the window go first, since intersecting them would give negative sizes.
  std::erase_if(canvas.region_, [&](const Rect& piece) { return !piece.overlaps(window); });
  for (Rect& piece : canvas.region_) piece = piece.intersection(window);
}

Canvas::Clip::Clip(Canvas& canvas, std::span<const Rect> holes) : canvas_(canvas), before_(canvas.region_) {
  for (const Rect& hole : holes) subtract(canvas.region_, hole);
}

Canvas::Reach::Reach(Canvas& canvas, const Rect& window) : canvas_(canvas), before_(canvas.reach_) {
  // A nested reach can only narrow the one around it; without one there is no limit.
  canvas.reach_ = before_ ? before_->intersection(window) : window;
}

void Canvas::clear(Pictures pictures) {
  pictures_ = pictures;
  // Emptied batches keep the memory of their vectors for the next frame. Taken from the back, the
  // first batch ends up last in spare_, where batchFor takes from first.
  for (; !list_.batches.empty(); list_.batches.pop_back()) {
    DrawList::Batch& batch = spare_.emplace_back(std::move(list_.batches.back()));
    batch.vertices.clear();
    batch.indices.clear();
  }
  coverage_.clear();
}

void Canvas::ask(Texture* texture) {
  if (!texture || pictures_ == Pictures::Plain) return;
  // isReady stands first so that it is called for every texture, even after one was not ready.
  if (asking_ == Asking::ToDraw) ready_ = texture->isReady() && ready_;
  if (asking_ == Asking::Ahead) texture->prefetch();
}

void Canvas::fill(const Rect& area, const Paint& paint) {
  if (paint.color.a > 0 && !isAsking()) drawQuad(nullptr, {}, area, paint);
}

void Canvas::draw(Texture* texture, const Rect& uv, const Rect& area, const Paint& paint) {
  const Rect bounds = paint.toWorld.apply(area);
  if (isAsking()) {
    // Asking looks at reach_ alone; neither the clip region nor the paint's alpha counts.
    if (!reach_ || reach_->overlaps(bounds)) ask(texture);
    return;
  }
  // What is out of sight must not make the frame wait for its pixels.
  const auto shows = [&bounds](const Rect& window) { return window.overlaps(bounds); };
  if (paint.color.a == 0 || std::ranges::none_of(region_, shows)) return;
  if (pictures_ == Pictures::Plain) return fill(area, paint);

  const Rect wanted = upsideDown(uv);
  for (const Patch& patch : texture->patches()) {
    // If one patch holds all that is wanted, a single quad does and the search ends.
    if (patch.inTexture.contains(wanted)) {
      return drawQuad(patch.page, mapped(uv, patch.inTexture, patch.inPage), area, paint, patch.opaque);
    }
    if (!patch.inTexture.overlaps(wanted)) continue;
    // Turned back to run the way uv does, so that it maps to the right place in the area. With uv
    // from 1 up to 0 and a patch holding 0 to 0.5, the part lands in the upper half.
    const Rect part = upsideDown(patch.inTexture.intersection(wanted));
    drawQuad(patch.page, mapped(part, patch.inTexture, patch.inPage), mapped(part, uv, area), paint,
             patch.opaque);
  }
}

void Canvas::drawQuad(Page* page, const Rect& uv, const Rect& area, const Paint& paint, bool opaque) {
  Color color = paint.color.premultiplied();
  // With an alpha of 0, one minus source alpha is 1, so what lies below keeps its full strength.
  // Additions can therefore share a batch with normal quads.
  if (paint.blend == Blend::Add) color.a = 0;
  // Must follow the line above, so that an addition never counts as opaque.
  opaque = opaque && color.a == 255;

  const Vec2 corner = paint.toWorld.apply(Vec2{area.x, area.y});
  const Vec2 across = paint.toWorld.xAxis * area.width;
  const Vec2 up = paint.toWorld.yAxis * area.height;
  const Polygon quad{{{{corner, color, {uv.x, uv.y}},
                       {corner + across, color, {uv.right(), uv.y}},
                       {corner + across + up, color, {uv.right(), uv.top()}},
                       {corner + up, color, {uv.x, uv.top()}}}},
                     4};

  const Rect bounds = paint.toWorld.apply(area);
  if (bounds.empty()) return;
  for (const Rect& window : region_) {
    if (!window.overlaps(bounds)) continue;
    DrawList::Batch& batch = batchFor(page, window.intersection(bounds), paint.blend, opaque);
    // A piece that holds the whole quad needs no cutting and leaves nothing for the other pieces.
    if (window.contains(bounds)) return append(batch, quad);
    append(batch, cutTo(quad, window));
  }
}

void Canvas::draw(const Picture& picture, const Rect& part, const Rect& area, const Paint& paint) {
  // Only the inked part is drawn, at its place within the area: with a part 100 wide drawn 200
  // wide, ink that starts at 10 starts at 20.
  const Rect inked = part.intersection(picture.inked);
  // An empty part ends here too, before mapped would divide by its size.
  if (!picture.texture || inked.empty()) return;
  draw(picture.texture.get(), mapped(inked, picture.inked, picture.uv), mapped(inked, part, area), paint);
}

void Canvas::draw(const Picture& picture, const Rect& area, const Paint& paint) {
  draw(picture, Rect::of(picture.size), area, paint);
}

void Canvas::drawSliced(const Picture& picture, const Rect& middle, const Rect& area, const Paint& paint) {
  const float right = picture.size.width - middle.right();
  // `middle` is measured from the top of the picture, while the rows below run from the bottom up.
  // A height of 40 with a middle at 5 and 20 high leaves 15 below, so fromY is 0, 15, 35, 40; in
  // an area 100 high at 0, toY is 0, 15, 95, 100.
  const float below = picture.size.height - middle.y - middle.height;
  const auto fromX = cuts(0, picture.size.width, middle.x, right);
  const auto fromY = cuts(0, picture.size.height, below, middle.y);
  const auto toX = cuts(area.x, area.width, middle.x, right);
  const auto toY = cuts(area.y, area.height, below, middle.y);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      draw(picture, Rect::between({fromX[column], fromY[row]}, {fromX[column + 1], fromY[row + 1]}),
           Rect::between({toX[column], toY[row]}, {toX[column + 1], toY[row + 1]}), paint);
    }
  }
}

// A quad may join an earlier batch of its page if nothing drawn since then overlaps it, or if all that
// does adds light as the quad itself does: the order of additions makes no difference.
DrawList::Batch& Canvas::batchFor(Page* page, const Rect& bounds, Blend blend, bool opaque) {
  constexpr int kColumns = 64;
  // The screen is 64 columns of 15 units, one bit each, and places outside it count to the nearest
  // edge. Quads that merely share a cell count as overlapping, which can cost a batch but not the
  // right order.
  const auto cell = [](float place, float extent, int count) {
    return std::clamp(static_cast<int>(place / extent * static_cast<float>(count)), 0, count - 1);
  };
  const int firstRow = cell(bounds.y, kDesignSize.height, kGridRows);
  const int lastRow = cell(bounds.top(), kDesignSize.height, kGridRows);
  // Sets the bits from the first column to the last: bounds from 30 to 70 touch columns 2 to 4,
  // which gives binary 11100.
  const std::uint64_t columns =
      (~std::uint64_t{0} << cell(bounds.x, kDesignSize.width, kColumns)) &
      (~std::uint64_t{0} >> (kColumns - 1 - cell(bounds.right(), kDesignSize.width, kColumns)));
  const auto isInTheWay = [&](const Coverage& coverage) {
    const Grid& grid = blend == Blend::Add ? coverage.covered : coverage.any;
    return std::any_of(&grid[firstRow], &grid[lastRow] + 1,
                       [&](std::uint64_t row) { return (row & columns) != 0; });
  };

  // Every quad sinks as deep as it can, so that things side by side share the batches of what lies on them.
  std::size_t deepest = list_.batches.size();
  while (deepest > 0 && !isInTheWay(coverage_[deepest - 1])) --deepest;
  // The batch just below `deepest` is in the way, yet the quad may join it, as it is appended
  // after what it overlaps. From there the search goes up. If only batch 1 of 0 to 2 is in the
  // way, batches 1 and 2 are tried, and a new one would go in at 2.
  std::size_t chosen = deepest > 0 ? deepest - 1 : 0;
  const auto joins = [&](const DrawList::Batch& batch) {
    return batch.page == page && batch.opaque == opaque;
  };
  while (chosen < list_.batches.size() && !joins(list_.batches[chosen])) ++chosen;
  if (chosen == list_.batches.size()) {
    chosen = deepest;
    const auto place = static_cast<std::ptrdiff_t>(chosen);
    if (spare_.empty()) spare_.emplace_back();
    DrawList::Batch& batch = *list_.batches.insert(list_.batches.begin() + place, std::move(spare_.back()));
    batch.page = page;
    batch.opaque = opaque;
    spare_.pop_back();
    // Inserted at the same place as the batch, to keep the two lists in step.
    coverage_.emplace(coverage_.begin() + place);
  }

  Coverage& coverage = coverage_[chosen];
  for (int row = firstRow; row <= lastRow; ++row) {
    coverage.any[row] |= columns;
    // Additions are left out of `covered`, so that later additions can sink past them, while `any`
    // still stops normal quads.
    if (blend != Blend::Add) coverage.covered[row] |= columns;
  }
  // The reference holds only until the next call, which may insert a batch and move the others.
  return list_.batches[chosen];
}

}  // namespace engine
