// An SDL window, seen or unseen, with its OpenGL renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

/// (one, one minus source alpha), the only blend that premultiplied pictures need.
SDL_BlendMode premultipliedBlend();

/// `drivers` lists SDL's video drivers to try; the first call of a process settles it for good. Throws
/// std::runtime_error with a line for the player.
void startVideo(const char* drivers);

/// The pixels of a canvas of `to` that a picture of `from` enlarged over it with linear filtering changes
/// where `part` of the picture changed: each pixel mixes the two nearest of the picture on each side.
SDL_Rect enlargedArea(const SDL_Rect& part, ImageSize from, ImageSize to);

class Canvas {
public:
  /// Video must have been started. Throws std::runtime_error with a line for the player.
  Canvas(const std::string& title, ImageSize size, Uint32 windowFlags, bool vsync,
         SDL_Point place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// The size in pixels that SDL has heard of, which may run ahead of the window's own or lag behind it.
  ImageSize pixelSize() const;
  /// The window's own size as the display has it, in the units of SDL's window sizes: on X11, as the
  /// display last told it, which it does whenever the size changes, so that asking costs no round trip.
  ImageSize windowSize() const;

  /// The game gave the window another size itself, past SDL, which asks the display for it at once rather
  /// than wait for its word.
  void resizedPastSdl() { known_ = display_ ? askWindowSize() : known_; }

  /// Readies the canvas for a frame at the window's own size, which it returns: what is drawn from (0, 0) to
  /// that size, top down, fills the window, whatever size SDL has heard of.
  ImageSize beginFrame();

  /// Whether what is drawn stays in the canvas until it is drawn over, so that a frame may draw only where it
  /// differs from the last.
  bool keepsPixels() const { return keeping_ != Keeping::Not; }
  /// Whether the frames are rasterised by the processors, Mesa's software rasteriser, rather than by a
  /// graphics card.
  bool drawsInSoftware() const { return software_; }
  /// Shows the frame drawn at that size: all of it, or, on a canvas that keeps its pixels, the parts of it
  /// that were drawn.
  void present(std::span<const SDL_Rect> drawn, bool whole, ImageSize drawnAt);

  /// Whether the display itself can enlarge a smaller picture over the window, as X11's rendering extension
  /// does in the display's own process, at a small part of what the rasteriser's filtering costs.
  bool enlargesOnTheDisplay() const { return display_ && render_; }
  /// Shows the renderer's present target, of `from` pixels, enlarged over the whole window at `to` with
  /// linear filtering: all of it, or only where it changed, the `parts` of it from its top left.
  void presentEnlarged(ImageSize from, std::span<const SDL_Rect> parts, bool whole, ImageSize to);

private:
  enum class Keeping {
    Not,
    InMemory,   ///< Drawing to memory, which nothing swaps away.
    ByCopying,  ///< A window shown by copying parts of its buffer to the screen, which leaves the buffer as
                ///< it is.
  };
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

  void chooseKeeping();
  void swap();
  /// Asks the display, a round trip.
  ImageSize askWindowSize() const;
  /// Hears of the window's new size from the display's own events, as SDL hands them over.
  static int hear(void* canvas, SDL_Event* event);

  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
  Keeping keeping_ = Keeping::Not;
  CopySubBuffer copySubBuffer_ = nullptr;
  void* display_ = nullptr;  ///< On X11.
  unsigned long drawable_ = 0;
  /// The size of the buffer that is drawn into, where it is one that keeps its pixels by copying: it takes
  /// the window's size when it is made and at the first frame after a swap, and keeps it in between.
  ImageSize buffer_;
  bool swapped_ = false;  ///< Since the buffer last took the window's size.
  bool software_ = false;
  bool render_ = false;  ///< Whether the display has X11's rendering extension.
  /// A copy of the smaller picture on the display, and what the extension draws from and to.
  struct Enlarging;
  std::unique_ptr<Enlarging> enlarging_;
  std::vector<std::uint32_t> pixels_;  ///< Read back from the target, kept for its capacity.
  ImageSize known_;                    ///< On X11, the window's size as the display last told it.
  ImageSize heardBefore_;              ///< SDL's record of the size, at the last frame.
};

}  // namespace platform
