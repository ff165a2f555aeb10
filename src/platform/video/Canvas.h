// An SDL window, seen or unseen, with its OpenGL renderer.
#pragma once

#include <string>

#include <SDL.h>

#include "platform/system/Owned.h"
#include "platform/video/Image.h"

namespace platform {

/// (one, one minus source alpha), the only blend that premultiplied pictures need.
SDL_BlendMode premultipliedBlend();

/// `drivers` lists SDL's video drivers to try; the first call of a process settles it for good. Throws
/// std::runtime_error with a line for the player.
void startVideo(const char* drivers);

class Canvas {
public:
  /// Video must have been started. Throws std::runtime_error with a line for the player.
  Canvas(const std::string& title, ImageSize size, Uint32 windowFlags, bool vsync,
         SDL_Point place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  ImageSize pixelSize() const;

private:
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
};

}  // namespace platform
