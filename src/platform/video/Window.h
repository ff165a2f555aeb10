// The game's window: it is drawn into, paces the frames and reports the player's input.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ports/Input.h"
#include "platform/video/SdlRenderer.h"
#include "platform/video/WindowPlace.h"

union SDL_Event;

namespace engine {
class KeyValueStore;
}

namespace platform {

/// A frame is `pollEvents`, the game's step, `draw` and `present`. F11 and Alt+Enter switch full screen on
/// and off; the game never hears them.
class Window final : public SdlRenderer {
public:
  /// The window opens with the first frame, so that pictures can be decoded while OpenGL is loaded. Where
  /// none can be had, this or that frame throws std::runtime_error, with one line for the player. It opens
  /// where `settings` say it was last, in full screen if it was then or if `fullscreen` asks for it. What
  /// `fullscreen` asks lasts for this run only: the settings keep what the player last chose with the keys.
  Window(std::string title, engine::KeyValueStore& settings, bool fullscreen = false);
  /// The largest size in pixels that the canvas may take, full screen on the largest display, whatever it
  /// opens at; the design's size where there is no display.
  static ImageSize largestSize();
  /// Leaves its place and state in the settings, for the next run.
  ~Window() override;

  /// Hands over the input that has come, sleeping for as long as the window is minimised, and while it has no
  /// focus, until the next frame's turn. False once the window is closed or the process is told to end.
  bool pollEvents(engine::InputSink& sink);
  /// Shows what was drawn and waits for the next frame's turn. Returns the seconds since the last call,
  /// which include any sleep.
  double present();

  /// Names what the window shows, so that a copy of the game that is started for the same can bring it
  /// forward (`bringForward`). Takes effect when the window opens.
  void label(std::string what) { label_ = std::move(what); }
  /// The picture that the desktop shows for the window. Takes effect when the window opens.
  void icon(std::filesystem::path picture) { icon_ = std::move(picture); }

private:
  using Clock = std::chrono::steady_clock;

  WindowPlace placeToOpen() const;
  std::unique_ptr<Canvas> makeCanvas() const override;
  bool nextEvent(SDL_Event& event);
  void handle(const SDL_Event& event, engine::InputSink& sink);
  void handleKey(const SDL_Event& event, engine::InputSink& sink);
  void handleMouse(const SDL_Event& event, engine::InputSink& sink);
  void handleWheel(const SDL_Event& event, engine::InputSink& sink);
  void handleWindow(const SDL_Event& event, engine::InputSink& sink);
  void toggleFullscreen();
  /// Where no window manager gives the window the full screen that it was told to take, takes it itself.
  void coverTheScreen(Canvas& canvas) const;
  void fitInFrame();
  bool isInItsOwnPlace();
  /// The frame's corner, by the frame that is known, and the window's size.
  WindowPlace currentPlace();
  void keepPlace();
  engine::Vec2 toDesign(int x, int y);
  bool isMinimised();
  Clock::duration frameInterval();

  std::string title_;
  std::string label_;
  std::filesystem::path icon_;
  engine::KeyValueStore& settings_;
  KeptWindow kept_;
  bool fullscreen_ = false;  ///< Now, which the command line may have asked for without it being kept.
  WindowFrame frame_;        ///< What the window's place was last chosen with.
  /// Where the player left it, until the window is first placed with its frame: the window manager may have
  /// cut it to the screen meanwhile, out of its shape.
  std::optional<WindowPlace> left_;
  /// Where the window was before it covered the screen itself, without a window manager, until it leaves full
  /// screen. Set as the window is made, too.
  mutable std::optional<WindowPlace> uncovered_;
  bool open_ = true;
  bool exposed_ = false;  ///< Since the last frame was shown.
  bool focused_ = true;
  bool touching_ = false;
  int swallowedKey_ = 0;  ///< A key that the window took, whose release is the window's too.
  engine::Vec2 finger_;
  Clock::time_point lastFrame_ = Clock::now();
  Clock::time_point frameDue_ = lastFrame_;
};

}  // namespace platform
