// Hands the finger to the widget under it, and the keyboard to the text field or to the key listeners.
#pragma once

#include "engine/ports/Input.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Scroller;
class TextField;

class InputRouter final : public InputSink {
public:
  explicit InputRouter(Stage& stage) : stage_(stage) {}

  /// The topmost shown widget that takes touches there, whatever its opacity.
  Widget* widgetAt(Vec2 place) const;

  /// Null ends the input.
  void focus(TextField* field);
  bool isTyping();

  void touchBegan(Vec2 place) override;
  void touchMoved(Vec2 place) override;
  void touchEnded(Vec2 place) override;
  void touchCancelled() override;
  void wheelTurned(Vec2 place, Vec2 notches) override;
  void keyPressed(Key key) override;
  void keyReleased(Key key) override;
  void textTyped(std::string_view utf8) override;

private:
  /// The widget that took the touch keeps it, hidden or not, for as long as it is on stage.
  Widget* holder() const;
  void offerDrag(Widget& holder);
  void finishTouch(bool clicked);

  Stage& stage_;
  Handle<Widget> holder_;
  Handle<Scroller> scroller_;
  Handle<TextField> field_;
  Vec2 start_;
  Vec2 place_;
};

}  // namespace engine
