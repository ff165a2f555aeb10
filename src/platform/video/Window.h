// The game's window: it is drawn into, paces the frames and reports the player's input.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/ports/Input.h"
#include "platform/video/SdlRenderer.h"

union SDL_Event;

namespace platform {

/// A frame is `pollEvents`, the game's step, `draw` and `present`.
class Window final : public SdlRenderer {
public:
  /// Throws std::runtime_error, with one line for the player, where no window can be had.
  Window(const std::string& title, bool fullscreen);
  ~Window() override;

  /// Hands over the input that has come, sleeping for as long as the window is minimised.
  /// False once the window is closed or the process is told to end.
  bool pollEvents(engine::InputSink& sink);
  /// Shows what was drawn and waits for the next frame's turn. Returns the seconds since the last call,
  /// which include any sleep.
  double present();

private:
  using Clock = std::chrono::steady_clock;

  Canvas& canvas() override { return *mCanvas; }
  void handle(const SDL_Event& event, engine::InputSink& sink);
  void handleMouse(const SDL_Event& event, engine::InputSink& sink);
  engine::Vec2 toDesign(int x, int y) const;
  bool isMinimised() const;
  Clock::duration frameInterval() const;

  std::unique_ptr<Canvas> mCanvas;
  bool mOpen = true;
  bool mTouching = false;
  engine::Vec2 mFinger;
  Clock::time_point mLastFrame = Clock::now();
  Clock::time_point mFrameDue = mLastFrame;
};

}  // namespace platform
