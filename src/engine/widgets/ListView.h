// Items in a column or a row, from the top or the left, which scroll when they are longer than the list.
#pragma once

#include "engine/ports/Renderer.h"
#include "engine/widgets/Scroller.h"

namespace engine {

class ListView final : public Scroller {
public:
  explicit ListView(Stage& stage, Direction direction = Direction::Vertical) : Scroller(stage, direction) {}

  void setGap(float gap);
  /// Where items stand across the list; the start is the left of a column and the top of a row.
  void setAlign(Align align);
  /// The bar shows while the list moves.
  void setScrollBar(bool shown) { scrollBar_ = shown; }

  void scrollToStart() { jumpTo(0); }
  void scrollToEnd() { jumpTo(largestOffset()); }

private:
  Size arrangeItems() override;
  void settle(float speed) override;
  void step(float notches) override;
  void drawTree(Canvas& canvas, const Transform& toWorld, Color color) const override;

  float gap_ = 0;
  Align align_ = Align::Start;
  bool scrollBar_ = true;
};

}  // namespace engine
