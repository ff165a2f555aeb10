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
  /// The window opens with the first frame, so that pictures can be decoded while OpenGL is loaded. Where
  /// none can be had, this or that frame throws std::runtime_error, with one line for the player.
  Window(std::string title, bool fullscreen);

  /// Hands over the input that has come, sleeping for as long as the window is minimised.
  /// False once the window is closed or the process is told to end.
  bool pollEvents(engine::InputSink& sink);
  /// Shows what was drawn and waits for the next frame's turn. Returns the seconds since the last call,
  /// which include any sleep.
  double present();

private:
  using Clock = std::chrono::steady_clock;

  std::unique_ptr<Canvas> makeCanvas() const override;
  void handle(const SDL_Event& event, engine::InputSink& sink);
  void handleMouse(const SDL_Event& event, engine::InputSink& sink);
  engine::Vec2 toDesign(int x, int y);
  bool isMinimised();
  Clock::duration frameInterval();

  std::string title_;
  bool fullscreen_;
  bool open_ = true;
  bool touching_ = false;
  engine::Vec2 finger_;
  Clock::time_point lastFrame_ = Clock::now();
  Clock::time_point frameDue_ = lastFrame_;
};

}  // namespace platform
