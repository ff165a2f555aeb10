// Collects a frame's quads into as few batches as their overlaps allow, and clips them on the way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/draw/Picture.h"

namespace engine {

struct Paint {
  Transform toWorld;
  Color color;
  Blend blend = Blend::Normal;
};

class Canvas {
public:
  /// While it lives, drawing is kept inside a rectangle, or out of some; all in world coordinates.
  class Clip {
  public:
    Clip(Canvas& canvas, const Rect& window);
    Clip(Canvas& canvas, std::span<const Rect> holes);
    Clip(const Clip&) = delete;
    ~Clip() { canvas_.region_ = std::move(before_); }

  private:
    Canvas& canvas_;
    std::vector<Rect> before_;
  };

  /// Without its pictures a frame has all its shapes, and no pixels need be loaded.
  enum class Pictures { Shown, Plain };

  void clear(Pictures pictures);
  const DrawList& drawList() const { return list_; }

  void fill(const Rect& area, const Paint& paint);
  void draw(Texture* texture, const Rect& uv, const Rect& area, const Paint& paint);
  /// Stretches the `part` of a picture, in its own points, over an area.
  void draw(const Picture& picture, const Rect& part, const Rect& area, const Paint& paint);
  void draw(const Picture& picture, const Rect& area, const Paint& paint);
  /// Stretches only the `middle`, given from the picture's top left corner, and keeps the rim's thickness.
  void drawSliced(const Picture& picture, const Rect& middle, const Rect& area, const Paint& paint);

private:
  /// Which cells of a coarse grid over the screen a batch has drawn on, one word for each row.
  static constexpr int kGridRows = 54;
  using Grid = std::array<std::uint64_t, kGridRows>;
  struct Coverage {
    Grid any{};
    Grid covered{};  ///< By quads that hide what lies under them, rather than add to it.
  };

  void drawQuad(Page* page, const Rect& uv, const Rect& area, const Paint& paint);
  DrawList::Batch& batchFor(Page* page, const Rect& bounds, Blend blend);

  Pictures pictures_ = Pictures::Shown;
  DrawList list_;
  std::vector<Coverage> coverage_;
  std::vector<DrawList::Batch> spare_;
  /// Disjoint rectangles outside which nothing is drawn.
  std::vector<Rect> region_{Rect::of(kDesignSize)};
};

}  // namespace engine
