// A node that can take touches.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class Widget;

struct Touch {
  /// A touch is cancelled, instead of ended, when the finger lifts outside the widget or a list or paged view
  /// has taken the drag for itself.
  enum class Phase { Began, Moved, Ended, Cancelled };

  Phase phase;
  Vec2 place;  ///< In world coordinates, as is `start`.
  Vec2 start;
  Widget& target;
};

class Widget : public Node {
public:
  explicit Widget(Stage& stage) : Node(stage) { setCascade(true); }

  /// A widget with touch off looks the same and lets touches through.
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  virtual bool takesTouches() const { return touchEnabled_; }

  /// Whether its kind or its layout makes it a control. That stays while its touch is switched off or it is
  /// greyed for a while, so that code can still find it as the control that it is.
  bool isControl() const { return control_; }
  /// Switches touch on or off with it.
  void makeControl(bool control) { control_ = touchEnabled_ = control; }

  /// Each replaces the handler given before. A click is a touch that ends; it is heard after the touch.
  void onTouch(std::function<void(const Touch&)> handler) { touchHandler_ = std::move(handler); }
  void onClick(std::function<void()> handler) { clickHandler_ = std::move(handler); }

protected:
  /// Whether a finger is on the widget and would click it by lifting.
  bool isPressed() const { return pressed_; }
  virtual void touched(const Touch& touch);

private:
  friend class InputRouter;

  bool touchEnabled_ = false;
  bool control_ = false;
  bool pressed_ = false;
  std::function<void(const Touch&)> touchHandler_;
  std::function<void()> clickHandler_;
};

}  // namespace engine
