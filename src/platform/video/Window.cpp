#include "platform/video/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/video/Canvas.h"

namespace platform {
namespace {

constexpr ImageSize kStartSize{static_cast<int>(engine::kDesignSize.width),
                               static_cast<int>(engine::kDesignSize.height)};
constexpr int kFallbackRefreshRate = 60;

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

/// Left to itself, SDL would fall back on a driver whose windows nobody can see.
const char* videoDrivers() {
  if (isSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (isSet("WAYLAND_DISPLAY")) return isSet("DISPLAY") ? "x11,wayland" : "wayland";
  if (isSet("DISPLAY")) return "x11";
  throw std::runtime_error("there is no display to open a window on (DISPLAY is not set)");
}

engine::Key toKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<engine::Key>(code - SDLK_a + 'A');
  switch (code) {
    case SDLK_BACKSPACE: return engine::Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Enter;
    case SDLK_ESCAPE: return engine::Key::Escape;
    default: return engine::Key::Other;
  }
}

}  // namespace

Window::Window(std::string title, bool fullscreen)
    : SdlRenderer(Decoding::InBackground), title_(std::move(title)), fullscreen_(fullscreen) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  startVideo(videoDrivers());
}

std::unique_ptr<Canvas> Window::makeCanvas() const {
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  auto made = std::make_unique<Canvas>(title_, kStartSize, flags, true);
  SDL_SetWindowMinimumSize(made->window(), kStartSize.width / 2, kStartSize.height / 2);
  return made;
}

bool Window::pollEvents(engine::InputSink& sink) {
  SDL_Event event;
  while (open_ && (isMinimised() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))) handle(event, sink);
  return open_;
}

double Window::present() {
  SDL_RenderPresent(canvas().renderer());
  // Where the display paces the frames their turn has come by now; elsewhere this sleep stands in for it.
  frameDue_ = std::max(frameDue_ + frameInterval(), Clock::now());
  std::this_thread::sleep_until(frameDue_);
  const auto now = Clock::now();
  return std::chrono::duration<double>(now - std::exchange(lastFrame_, now)).count();
}

void Window::handle(const SDL_Event& event, engine::InputSink& sink) {
  switch (event.type) {
    case SDL_QUIT: open_ = false; break;
    case SDL_KEYDOWN: sink.keyPressed(toKey(event.key.keysym.sym)); break;
    case SDL_KEYUP: sink.keyReleased(toKey(event.key.keysym.sym)); break;
    case SDL_TEXTINPUT: sink.textTyped(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event, sink); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(touching_, false)) {
        sink.touchCancelled();
      }
      break;
    default: break;
  }
}

void Window::handleMouse(const SDL_Event& event, engine::InputSink& sink) {
  if (event.type == SDL_MOUSEMOTION) {
    const engine::Vec2 place = toDesign(event.motion.x, event.motion.y);
    if (touching_ && std::exchange(finger_, place) != place) sink.touchMoved(place);
    return;
  }
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (event.button.button != SDL_BUTTON_LEFT || down == touching_) return;
  touching_ = down;
  finger_ = toDesign(event.button.x, event.button.y);
  down ? sink.touchBegan(finger_) : sink.touchEnded(finger_);
}

engine::Vec2 Window::toDesign(int x, int y) {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(canvas().window(), &width, &height);
  return {static_cast<float>(x) * engine::kDesignSize.width / static_cast<float>(width),
          static_cast<float>(height - y) * engine::kDesignSize.height / static_cast<float>(height)};
}

bool Window::isMinimised() {
  return (SDL_GetWindowFlags(canvas().window()) & SDL_WINDOW_MINIMIZED) != 0;
}

Window::Clock::duration Window::frameInterval() {
  int rate = kFallbackRefreshRate;
  SDL_DisplayMode mode;
  if (SDL_GL_GetSwapInterval() != 0 &&
      SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(canvas().window()), &mode) == 0 &&
      mode.refresh_rate > 0) {
    // A little faster than the display, so that the sleep never makes a frame miss it.
    rate = mode.refresh_rate + 1;
  }
  return Clock::duration(std::chrono::seconds(1)) / rate;
}

}  // namespace platform
