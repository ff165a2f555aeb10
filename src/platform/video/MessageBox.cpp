#include "platform/video/MessageBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

#include "platform/system/Folders.h"
#include "platform/system/Owned.h"
#include "platform/video/Desktop.h"

namespace platform {
namespace {

constexpr double kUsualDpi = 96;
constexpr double kLargestScale = 4;
constexpr const char* kTypeface = "gres/font/ROBOTO-REGULAR.TTF";

// Lengths at a scale of 1, in pixels.
constexpr int kTextSize = 15;
constexpr int kMargin = 18;
constexpr int kLeastTextWidth = 260;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 32;
constexpr int kRim = 1;

// The game's night colours: white on violet, and a gold button.
constexpr SDL_Color kBackground{36, 21, 55, 255};
constexpr SDL_Color kText{244, 238, 252, 255};
constexpr SDL_Color kButton{224, 176, 64, 255};
constexpr SDL_Color kButtonRim{255, 226, 150, 255};
constexpr SDL_Color kButtonText{42, 26, 8, 255};

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Font = Owned<TTF_Font, TTF_CloseFont>;

/// Nothing where there is no X display.
std::optional<double> displayScale() {
  const Owned<Display, XCloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  const char* resources = XResourceManagerString(display.get());
  return scaleFromResources(resources ? resources : "");
}

/// Everything that the box shows, laid out at its scale.
class Box {
public:
  Box(const std::string& title, const std::string& text, double scale) : scale_(scale) {
    const int textSize = scaled(kTextSize);
    font_.reset(TTF_OpenFont((installedResources() / kTypeface).c_str(), textSize));
    if (!font_) throw std::runtime_error(TTF_GetError());
    // Only the lines that the text has: a wrap width of 0 breaks at nothing else.
    text_.reset(TTF_RenderUTF8_Blended_Wrapped(font_.get(), text.c_str(), kText, 0));
    label_.reset(TTF_RenderUTF8_Blended(font_.get(), "OK", kButtonText));
    if (!text_ || !label_) throw std::runtime_error(TTF_GetError());

    const int margin = scaled(kMargin);
    const int width = std::max(text_->w, scaled(kLeastTextWidth)) + 2 * margin;
    button_ = {width - margin - scaled(kButtonWidth), margin + text_->h + margin, scaled(kButtonWidth),
               scaled(kButtonHeight)};
    const int height = button_.y + button_.h + margin;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP));
    if (!window_) throw std::runtime_error(SDL_GetError());
    giveIcon(window_.get(), installedResources() / kWindowIcon);
    SDL_ShowWindow(window_.get());
  }

  /// Until the player closes it.
  void wait() {
    draw();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
      if (isClosing(event)) return;
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        draw();
      }
    }
  }

private:
  int scaled(int length) const { return static_cast<int>(std::lround(length * scale_)); }

  bool isClosing(const SDL_Event& event) const {
    switch (event.type) {
      case SDL_QUIT: return true;
      case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
      }
      case SDL_MOUSEBUTTONUP: {
        const SDL_Point at{event.button.x, event.button.y};
        return event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &button_);
      }
      default: return false;
    }
  }

  void draw() {
    SDL_Surface* canvas = SDL_GetWindowSurface(window_.get());
    if (!canvas) return;
    const auto fill = [canvas](const SDL_Rect& area, SDL_Color color) {
      SDL_FillRect(canvas, &area, SDL_MapRGB(canvas->format, color.r, color.g, color.b));
    };
    const auto put = [canvas](SDL_Surface* picture, int x, int y) {
      SDL_Rect at{x, y, picture->w, picture->h};
      SDL_BlitSurface(picture, nullptr, canvas, &at);
    };
    fill({0, 0, canvas->w, canvas->h}, kBackground);
    put(text_.get(), scaled(kMargin), scaled(kMargin));
    const int rim = std::max(1, scaled(kRim));
    fill(button_, kButtonRim);
    fill({button_.x + rim, button_.y + rim, button_.w - 2 * rim, button_.h - 2 * rim}, kButton);
    put(label_.get(), button_.x + (button_.w - label_->w) / 2, button_.y + (button_.h - label_->h) / 2);
    SDL_UpdateWindowSurface(window_.get());
  }

  double scale_;
  Font font_;
  Surface text_;
  Surface label_;
  SDL_Rect button_{};
  Owned<SDL_Window, SDL_DestroyWindow> window_;
};

}  // namespace

double scaleFromResources(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  for (std::size_t start = 0; start < resources.size();) {
    const std::size_t end = std::min(resources.find('\n', start), resources.size());
    std::string_view line = resources.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(kName)) continue;
    line.remove_prefix(kName.size());
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    double dpi = 0;
    const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
    if (error != std::errc() || !(dpi > 0)) return 1;
    return std::clamp(dpi / kUsualDpi, 1.0, kLargestScale);
  }
  return 1;
}

bool showOwnMessageBox(const std::string& title, const std::string& text) {
  // The scale and the kind of window are X11's. Elsewhere SDL's box does, which shows nothing, and says
  // nothing, where there is no display at all.
  const std::optional<double> scale = displayScale();
  if (!scale) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // The box is a program of its own, which keeps its own handlers of the stops and lets the screen blank.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Which the window manager keeps above the others, out of the task list.
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  if (TTF_Init() != 0) {
    SDL_Quit();
    return false;
  }
  bool shown = true;
  try {
    Box box(title, text, *scale);
    SDL_StopTextInput();
    box.wait();
  } catch (const std::exception&) {
    shown = false;
  }
  TTF_Quit();
  SDL_Quit();
  return shown;
}

}  // namespace platform
