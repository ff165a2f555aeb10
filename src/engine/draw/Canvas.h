// Collects a frame's quads into as few batches as their overlaps allow, and clips them on the way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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

  /// While it lives, only what lies in a rectangle is asked for, such as what a scrolled view shows. Without
  /// one, all that a walk would draw is asked for, seen or not, since a box may come in from outside the
  /// screen or fade in.
  class Reach {
  public:
    Reach(Canvas& canvas, const Rect& window);
    Reach(const Reach&) = delete;
    ~Reach() { canvas_.reach_ = before_; }

  private:
    Canvas& canvas_;
    std::optional<Rect> before_;
  };

  /// Without its pictures a frame has all its shapes, and no pixels need be loaded.
  enum class Pictures { Shown, Plain };

  void clear(Pictures pictures);
  const DrawList& drawList() const { return list_; }

  /// Walks as if drawing, but draws nothing: each picture that would be drawn is asked for, which starts its
  /// decoding. True if all of them are ready. A walk within a walk answers for itself alone.
  template <class Walk>
  bool askFor(Walk&& walk) {
    return walkAsking(Asking::ToDraw, walk);
  }
  /// The same for pictures that may be drawn soon: they are decoded, but wait for their first draw to be
  /// placed, so that they take no room from the others until they are shown.
  template <class Walk>
  void askAhead(Walk&& walk) {
    walkAsking(Asking::Ahead, walk);
  }
  bool isAsking() const { return asking_ != Asking::No; }
  /// While asking, for a picture that a node may draw without a quad to show for it yet.
  void ask(Texture* texture);

  void fill(const Rect& area, const Paint& paint);
  void draw(Texture* texture, const Rect& uv, const Rect& area, const Paint& paint);
  /// Stretches the `part` of a picture, in its own points, over an area.
  void draw(const Picture& picture, const Rect& part, const Rect& area, const Paint& paint);
  void draw(const Picture& picture, const Rect& area, const Paint& paint);
  /// Stretches only the `middle`, given from the picture's top left corner, and keeps the rim's thickness.
  void drawSliced(const Picture& picture, const Rect& middle, const Rect& area, const Paint& paint);

private:
  enum class Asking { No, ToDraw, Ahead };

  template <class Walk>
  bool walkAsking(Asking asking, Walk& walk) {
    const Asking before = std::exchange(asking_, asking);
    const bool readyBefore = std::exchange(ready_, true);
    walk();
    asking_ = before;
    return std::exchange(ready_, readyBefore);
  }

  /// Which cells of a coarse grid over the screen a batch has drawn on, one word for each row.
  static constexpr int kGridRows = 54;
  using Grid = std::array<std::uint64_t, kGridRows>;
  struct Coverage {
    Grid any{};
    Grid covered{};  ///< By quads that hide what lies under them, rather than add to it.
  };

  void drawQuad(Page* page, const Rect& uv, const Rect& area, const Paint& paint, bool opaque = false);
  DrawList::Batch& batchFor(Page* page, const Rect& bounds, Blend blend, bool opaque);

  Pictures pictures_ = Pictures::Shown;
  Asking asking_ = Asking::No;
  bool ready_ = true;
  std::optional<Rect> reach_;
  DrawList list_;
  std::vector<Coverage> coverage_;
  std::vector<DrawList::Batch> spare_;
  /// Disjoint rectangles outside which nothing is drawn.
  std::vector<Rect> region_{Rect::of(kDesignSize)};
};

}  // namespace engine
