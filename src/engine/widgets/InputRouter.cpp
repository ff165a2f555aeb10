/*
 * Turns raw touches, wheel turns and keys into calls on widgets. A touch is held by the widget it
 * began on until it ends, while a scroller above that widget may take over the drag. Keys and text
 * go to the focused field. Handlers may take nodes off the stage, so the holder is looked up
 * afresh through holder().
 */
#include "engine/widgets/InputRouter.h"

#include "engine/scene/Stage.h"
#include "engine/widgets/Scroller.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

/// A finger that has gone this far is dragging, not tapping.
constexpr float kDragDistance = 8;

// Searches in the reverse of drawing order, so the widget seen on top wins. With children at z -1,
// 0 and 2 it asks 2, 0, the node itself, then -1.
Widget* topmostAt(Node& node, Vec2 place) {
  if (!node.isVisible() || (node.clipsChildren() && !node.containsWorldPoint(place))) return nullptr;

  const auto& children = node.children();
  auto child = children.rbegin();
  for (; child != children.rend() && (*child)->z() >= 0; ++child) {
    if (Widget* found = topmostAt(**child, place)) return found;
  }
  auto* widget = dynamic_cast<Widget*>(&node);
  if (widget && widget->takesTouches() && widget->containsWorldPoint(place)) return widget;
  for (; child != children.rend(); ++child) {
    if (Widget* found = topmostAt(**child, place)) return found;
  }
  return nullptr;
}

}  // namespace

Widget* InputRouter::widgetAt(Vec2 place) const {
  // A scene that is about to be replaced has had its say.
  Node* scene = stage_.nextScene() ? nullptr : stage_.runningScene();
  return scene ? topmostAt(*scene, place) : nullptr;
}

Widget* InputRouter::holder() const {
  return holder_ && holder_->isOnStage() ? holder_.get() : nullptr;
}

void InputRouter::touchBegan(Vec2 place) {
  // A touch still under way is cancelled first, so its widget hears an end before another is
  // pressed.
  touchCancelled();
  start_ = place_ = place;
  Widget* widget = widgetAt(place);
  if (widget != field_.get()) focus(nullptr);
  if (!widget) return;
  holder_ = *widget;
  widget->pressed_ = true;
  widget->touched({Touch::Phase::Began, place, start_, *widget});
}

void InputRouter::touchMoved(Vec2 place) {
  if (place == place_) return;
  const Vec2 before = std::exchange(place_, place);
  // The scroller is moved before the holder is checked, so a drag goes on even if the widget it
  // began on has left the stage.
  if (scroller_) scroller_->drag(before, place);

  Widget* widget = holder();
  if (!widget) return;
  if (!scroller_) offerDrag(*widget);
  // Once a scroller has the drag, a widget inside it is no longer pressed and cannot be clicked.
  // Without one, sliding off releases the widget and sliding back presses it again.
  widget->pressed_ = (!scroller_ || scroller_.get() == widget) && widget->containsWorldPoint(place);
  widget->touched({Touch::Phase::Moved, place, start_, *widget});
}

// The innermost list or paged view that can move in the finger's direction takes the drag.
void InputRouter::offerDrag(Widget& holder) {
  const Vec2 movement = place_ - start_;
  // A movement of (3, 4) is 5 long and still a tap; (6, 8) is 10 and a drag.
  if (movement.length() < kDragDistance) return;
  for (Node* node = &holder; node; node = node->parent()) {
    auto* scroller = dynamic_cast<Scroller*>(node);
    if (!scroller || !scroller->wantsDrag(movement)) continue;
    scroller_ = *scroller;
    scroller->beginDrag();
    // Dragging from the start makes up for the distance covered before the drag was recognised.
    return scroller->drag(start_, place_);
  }
}

void InputRouter::touchEnded(Vec2 place) {
  touchMoved(place);
  // The move may have run handlers, so the holder is asked for again after it.
  finishTouch(holder() && holder_->pressed_);
}

void InputRouter::touchCancelled() {
  finishTouch(false);
}

void InputRouter::finishTouch(bool clicked) {
  Widget* widget = holder();
  if (holder_) holder_->pressed_ = false;
  // Holder and scroller are let go of before the widget hears the end, so its handler finds no
  // touch under way.
  holder_ = {};
  if (const auto scroller = std::exchange(scroller_, {})) scroller->endDrag();
  if (widget)
    widget->touched({clicked ? Touch::Phase::Ended : Touch::Phase::Cancelled, place_, start_, *widget});
}

// The innermost list or paged view under the pointer that can move the wheel's way takes the turn. While the
// finger holds something, the drag has the say.
void InputRouter::wheelTurned(Vec2 place, Vec2 notches) {
  if (holder()) return;
  for (Node* node = widgetAt(place); node; node = node->parent()) {
    auto* scroller = dynamic_cast<Scroller*>(node);
    if (scroller && scroller->turnWheel(notches)) return;
  }
}

void InputRouter::focus(TextField* field) {
  if (field == field_.get()) return;
  // The field is emptied before the former one is told, so a nested call to focus nothing returns
  // at once.
  if (const auto former = std::exchange(field_, {})) former->setFocused(false);
  if (!field) return;
  field_ = *field;
  field->setFocused(true);
}

bool InputRouter::isTyping() {
  // A field that was hidden or taken off the stage loses the focus here, when typing is next asked
  // about.
  if (field_ && !(field_->isOnStage() && field_->isShown())) focus(nullptr);
  return static_cast<bool>(field_);
}

void InputRouter::keyPressed(Key key) {
  if (key == Key::Backspace && isTyping()) field_->eraseLast();
}

void InputRouter::keyReleased(Key key) {
  // While a field is focused, key releases are not raised as events; Enter and Escape only end the
  // typing.
  if (!isTyping()) return stage_.events().raise(KeyReleased{key});
  if (key == Key::Enter || key == Key::Escape) focus(nullptr);
}

void InputRouter::textTyped(std::string_view utf8) {
  if (isTyping()) field_->type(utf8);
}

}  // namespace engine
