// What lists and paged views share: an inner container that a drag moves along one axis.
#pragma once

#include "engine/widgets/Panel.h"

namespace engine {

class Scroller : public Panel {
public:
  enum class Direction { Vertical, Horizontal };

  /// The inner container. Its children are the items, which are arranged again whenever one comes, goes or
  /// changes its size. Actions may move it.
  Node& content() override { return inner_; }
  const Node& content() const { return inner_; }
  std::size_t itemCount() const { return inner_.children().size(); }
  Node& item(std::size_t index) const { return *inner_.children().at(index); }
  /// Appends an empty item.
  Panel& addItem(Size size = {}) { return inner_.add<Panel>(size); }
  void removeAllItems() { inner_.removeAllChildren(); }

  void setSize(Size size) override;
  void setDirection(Direction direction);
  /// Whether a drag can pull the content past its ends, from where it springs back.
  void setBounce(bool bounce) { bounce_ = bounce; }

protected:
  Scroller(Stage& stage, Direction direction);

  bool isVertical() const { return direction_ == Direction::Vertical; }
  float lengthOf(Size size) const { return isVertical() ? size.height : size.width; }
  /// How far the content has moved from its start, which is the top or the left.
  float offset() const;
  void setOffset(float offset);
  float largestOffset() const { return lengthOf(inner_.size()) - lengthOf(size()); }
  bool isMoving() const { return dragged_ || glide_.isRunning(); }

  /// Moves to an offset, slowing down on the way.
  void glideTo(float offset, double seconds);
  /// Where the content rests once it stops.
  float goal() const { return glide_.isRunning() ? goal_ : offset(); }
  void jumpTo(float offset);
  void rearrange();

  /// Also has what lies within one more view's length on either side decoded ahead, at every frame, so that
  /// scrolling into it never waits for its pictures, while what lies further stays undecoded. A box waits
  /// only for what its view shows.
  void drawTree(Canvas& canvas, const Transform& toWorld, Color color) const override;

  /// Places the items in a container of the size that it gives.
  virtual Size arrangeItems() = 0;
  /// The finger has let go at this speed, in offset a second.
  virtual void settle(float speed) = 0;
  /// Moves on by whole notches of the wheel, back for fewer than 0.
  virtual void step(float notches) = 0;

private:
  friend class InputRouter;
  class Inner;

  bool wantsDrag(Vec2 movement) const;
  /// False when it cannot move that way, so that a list around it may.
  bool turnWheel(Vec2 notches);
  void beginDrag();
  void drag(Vec2 from, Vec2 to);
  void endDrag();

  Node& inner_;
  Direction direction_;
  bool bounce_ = false;
  bool dragged_ = false;
  bool arranging_ = false;
  float speed_ = 0;
  float goal_ = 0;
  TaskHandle glide_;
  TaskHandle speedometer_;
};

}  // namespace engine
