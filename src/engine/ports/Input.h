// What a window, or a script in its place, tells the engine of the player's doings.
#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

/// The letters have their capital's character code.
enum class Key : char {
  Other,
  Backspace,
  Enter,
  Escape,
  A = 'A',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};

/// There is one finger, and its places are in design coordinates.
class InputSink {
public:
  virtual ~InputSink() = default;

  virtual void touchBegan(Vec2 place) = 0;
  virtual void touchMoved(Vec2 place) = 0;
  virtual void touchEnded(Vec2 place) = 0;
  virtual void touchCancelled() = 0;
  /// The mouse wheel, turned with the pointer at a place: whole notches, y away from the player and x to the
  /// right.
  virtual void wheelTurned(Vec2 place, Vec2 notches) = 0;
  /// Also for each repetition of a held key. Only text fields hear it.
  virtual void keyPressed(Key key) = 0;
  virtual void keyReleased(Key key) = 0;
  virtual void textTyped(std::string_view utf8) = 0;
};

}  // namespace engine
