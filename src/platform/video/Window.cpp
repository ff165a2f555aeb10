#include "platform/video/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/ports/Stores.h"
#include "platform/video/Canvas.h"
#include "platform/video/Desktop.h"

namespace platform {
namespace {

constexpr WindowPlace kSmallest{.width = static_cast<int>(engine::kDesignSize.width) / 2,
                                .height = static_cast<int>(engine::kDesignSize.height) / 2};
constexpr int kFallbackRefreshRate = 60;
/// Enough to keep the screen moving while the player is elsewhere, at a fraction of the work.
constexpr int kUnfocusedRate = 10;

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

bool isFullscreenKey(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

WindowPlace usableBounds(int display) {
  SDL_Rect bounds{0, 0, kSmallest.width * 2, kSmallest.height * 2};
  SDL_GetDisplayUsableBounds(display, &bounds);
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

/// The display that shows the middle of `place`, or else the first.
int displayOf(const WindowPlace& place) {
  const SDL_Point middle{place.x + place.width / 2, place.y + place.height / 2};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return display;
  }
  return 0;
}

/// Read when the video starts.
void startWindowVideo() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A game that is left alone is no film: the screen may blank and lock as with any other program.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  startVideo(videoDrivers());
}

/// Where the window opens: where it was left, within the display, or else at a size that suits the display.
WindowPlace placeToOpen(const KeptWindow& kept, const WindowFrame& frame) {
  return kept.place ? placeWithin(*kept.place, usableBounds(displayOf(*kept.place)), kSmallest, frame)
                    : suitedPlace(usableBounds(0), frame);
}

}  // namespace

ImageSize Window::largestSize() {
  // Without a display the window says so itself when it is made, after what else may be amiss.
  try {
    startWindowVideo();
  } catch (const std::runtime_error&) {
    return {kSmallest.width * 2, kSmallest.height * 2};
  }
  ImageSize largest{kSmallest.width * 2, kSmallest.height * 2};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && ImageSize{mode.w, mode.h}.area() > largest.area())
      largest = {mode.w, mode.h};
  }
  return largest;
}

Window::Window(std::string title, engine::KeyValueStore& settings, bool fullscreen)
    : SdlRenderer(Decoding::InBackground),
      title_(std::move(title)),
      settings_(settings),
      kept_(KeptWindow::readFrom(settings)),
      fullscreen_(kept_.fullscreen || fullscreen),
      frame_(kept_.frame),
      left_(kept_.place) {
  startWindowVideo();
  // In full screen the size is the display's, which the first frame tells.
  if (!fullscreen_) {
    const WindowPlace place = placeToOpen();
    expectScreen({place.width, place.height});
  }
}

Window::~Window() {
  if (!hasCanvas()) return;
  keepPlace();
  kept_.writeTo(settings_);
}

// The place is the frame's, which the window manager puts where it is asked to. The frame is the one that it
// drew last time; this time's is known once the window is shown (`fitInFrame`).
WindowPlace Window::placeToOpen() const {
  return platform::placeToOpen(kept_, frame_);
}

std::unique_ptr<Canvas> Window::makeCanvas() const {
  const WindowPlace place = placeToOpen();
  // Hidden until it is all set: on X11 the least size is set with a move to the place asked for, which would
  // undo a window manager's own pulling back of a window that it has already shown.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                       (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  auto made = std::make_unique<Canvas>(title_, ImageSize{place.width, place.height}, flags, true,
                                       SDL_Point{place.x, place.y});
  SDL_SetWindowMinimumSize(made->window(), kSmallest.width, kSmallest.height);
  if (!label_.empty()) labelWindow(made->window(), label_);
  if (!icon_.empty()) giveIcon(made->window(), icon_);
  // Placed with the frame that it will have, the window is shown at once at the size that it keeps, and
  // its first frame is drawn at that size.
  if (const auto frame = fullscreen_ ? std::nullopt : frameToCome(made->window());
      frame && *frame != frame_) {
    const WindowPlace fitting = platform::placeToOpen(kept_, *frame);
    SDL_SetWindowSize(made->window(), fitting.width, fitting.height);
    SDL_SetWindowPosition(made->window(), fitting.x + frame->left, fitting.y + frame->top);
  }
  SDL_ShowWindow(made->window());
  if (fullscreen_) coverTheScreen(*made);
  return made;
}

bool Window::pollEvents(engine::InputSink& sink) {
  SDL_Event event;
  while (open_ && nextEvent(event)) handle(event, sink);
  if (open_) fitInFrame();
  return open_;
}

bool Window::nextEvent(SDL_Event& event) {
  if (isMinimised()) return SDL_WaitEvent(&event) != 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(frameDue_ - Clock::now());
  // Out of focus, the frame's turn is waited for here, where the focus coming back cuts the wait short.
  if (focused_ || wait.count() <= 0) return SDL_PollEvent(&event) != 0;
  return SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0;
}

double Window::present() {
  // Out of focus the frames are few, and their times tell nothing of the frames at the display's pace.
  const auto turn = std::chrono::duration<double>(frameInterval()).count();
  SdlRenderer::present(std::exchange(exposed_, false), focused_ ? std::optional(turn) : std::nullopt);
  // Where the display paces the frames their turn has come by now; elsewhere this sleep stands in for it.
  frameDue_ = std::max(frameDue_ + frameInterval(), Clock::now());
  if (focused_) std::this_thread::sleep_until(frameDue_);
  const auto now = Clock::now();
  return std::chrono::duration<double>(now - std::exchange(lastFrame_, now)).count();
}

void Window::handle(const SDL_Event& event, engine::InputSink& sink) {
  switch (event.type) {
    case SDL_QUIT: open_ = false; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event, sink); break;
    case SDL_TEXTINPUT: sink.textTyped(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event, sink); break;
    case SDL_MOUSEWHEEL: handleWheel(event, sink); break;
    case SDL_WINDOWEVENT: handleWindow(event, sink); break;
    default: break;
  }
}

void Window::handleKey(const SDL_Event& event, engine::InputSink& sink) {
  const SDL_Keysym& key = event.key.keysym;
  if (event.type == SDL_KEYUP) {
    if (key.sym != swallowedKey_) return sink.keyReleased(toKey(key.sym));
    swallowedKey_ = SDLK_UNKNOWN;
  } else if (isFullscreenKey(key)) {
    if (event.key.repeat == 0) toggleFullscreen();
    swallowedKey_ = key.sym;
  } else {
    sink.keyPressed(toKey(key.sym));
  }
}

void Window::handleWindow(const SDL_Event& event, engine::InputSink& sink) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      if (std::exchange(touching_, false)) sink.touchCancelled();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      frameDue_ = Clock::now();
      break;
    // What the screen showed of the window may be gone, though nothing in it changed.
    case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: keepPlace(); break;
    default: break;
  }
}

void Window::toggleFullscreen() {
  keepPlace();
  fullscreen_ = !fullscreen_;
  kept_.fullscreen = fullscreen_;
  SDL_SetWindowFullscreen(canvas().window(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (fullscreen_) {
    coverTheScreen(canvas());
  } else if (uncovered_) {
    placeUnmanaged(canvas().window(), *std::exchange(uncovered_, std::nullopt));
    canvas().resizedPastSdl();
  }
  kept_.writeTo(settings_);
}

void Window::coverTheScreen(Canvas& canvas) const {
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(canvas.window())), &screen) != 0) return;
  const auto was = coverUnmanaged(canvas.window(), {screen.x, screen.y, screen.w, screen.h});
  if (!was) return;
  uncovered_ = was;
  canvas.resizedPastSdl();
}

/// The window manager tells the size of its frame only once the window is shown, and it may place a window
/// wherever it is asked, frame and all, under its panel or past the screen's edge. So once the frame is
/// known, or whenever it changes, the place is chosen again, or pulled back, with it.
void Window::fitInFrame() {
  if (!isInItsOwnPlace()) return;
  SDL_Window* window = canvas().window();
  WindowFrame frame;
  // Nothing at all is what SDL says while the window manager has not told it yet, and for a window without a
  // frame, which needs no room for one.
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
      frame == WindowFrame{} || frame == frame_) {
    return;
  }
  frame_ = frame;
  const WindowPlace now = currentPlace();
  const WindowPlace usable = usableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)));
  // The first time from where the player left it, or else as suits the display; from then on, from where it
  // is.
  const std::optional<WindowPlace> left = std::exchange(left_, now);
  const WindowPlace fitting =
      left ? placeWithin(*left, usable, kSmallest, frame_) : suitedPlace(usable, frame_);
  if (fitting == now) return;
  if (fitting.width != now.width || fitting.height != now.height)
    SDL_SetWindowSize(window, fitting.width, fitting.height);
  // SDL places the window itself, and finds the frame's corner by the frame.
  SDL_SetWindowPosition(window, fitting.x + frame_.left, fitting.y + frame_.top);
  keepPlace();
}

/// Neither in full screen nor maximised nor minimised.
bool Window::isInItsOwnPlace() {
  constexpr Uint32 kNotItsOwnPlace = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  return !fullscreen_ && (SDL_GetWindowFlags(canvas().window()) & kNotItsOwnPlace) == 0;
}

WindowPlace Window::currentPlace() {
  WindowPlace place;
  SDL_GetWindowPosition(canvas().window(), &place.x, &place.y);
  const ImageSize size = canvas().windowSize();
  return {place.x - frame_.left, place.y - frame_.top, size.width, size.height};
}

/// Remembers where the window is, while it is in its own place.
void Window::keepPlace() {
  if (!isInItsOwnPlace()) return;
  kept_.place = currentPlace();
  kept_.frame = frame_;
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

void Window::handleWheel(const SDL_Event& event, engine::InputSink& sink) {
  const SDL_MouseWheelEvent& wheel = event.wheel;
  // Where the desktop turns the scrolling round, SDL hands it on turned; the notches are the player's own.
  const float way = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  const engine::Vec2 notches{way * static_cast<float>(wheel.x), way * static_cast<float>(wheel.y)};
  if (notches != engine::Vec2{}) sink.wheelTurned(toDesign(wheel.mouseX, wheel.mouseY), notches);
}

// By the window's own size, as the frame is drawn (`Canvas::beginFrame`).
engine::Vec2 Window::toDesign(int x, int y) {
  const ImageSize size = canvas().windowSize();
  const auto width = static_cast<float>(std::max(size.width, 1));
  const auto height = static_cast<float>(std::max(size.height, 1));
  return {static_cast<float>(x) * engine::kDesignSize.width / width,
          (height - static_cast<float>(y)) * engine::kDesignSize.height / height};
}

bool Window::isMinimised() {
  return (SDL_GetWindowFlags(canvas().window()) & SDL_WINDOW_MINIMIZED) != 0;
}

Window::Clock::duration Window::frameInterval() {
  if (!focused_) return Clock::duration(std::chrono::seconds(1)) / kUnfocusedRate;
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
