#include "platform/video/Canvas.h"

#include <stdexcept>

#include <fmt/core.h>

#include "platform/system/SessionBus.h"

/// Read by LeakSanitizer, where it is in use: Mesa keeps a few blocks for the life of the process, and
/// GLib loses a few bytes of each item that libsecret reads.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:_dri.so\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libLLVM\nleak:^g_malloc0$\n";
}

/// Read by AddressSanitizer, where it is in use. Debian 12's GCC follows the blocks that __tls_get_addr hands
/// out to the libraries loaded at run time, such as the graphics driver, and may keep a stale one of them
/// whose bounds make the leak check at exit crash. Those blocks are found from each thread's own storage all
/// the same.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "intercept_tls_get_addr=0";
}

namespace platform {
namespace {

[[noreturn]] void fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

}  // namespace

void startVideo(const char* drivers) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
  // SDL asks the session bus about the screensaver and input methods.
  doWithoutStartingASessionBus();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Tinted, blended and textured triangles are all that is drawn, which the fixed pipeline does as well as
  // SDL's shaders. Those would bring in Mesa's compiler of shaders, whose programs take 28 MiB more.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
}

SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Canvas::Canvas(const std::string& title, ImageSize size, Uint32 windowFlags, bool vsync, SDL_Point place) {
  // The library is never unloaded, because loading it is most of a canvas's cost.
  if (SDL_GL_LoadLibrary(nullptr) != 0) fail("cannot load OpenGL");
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_.reset(SDL_CreateWindow(title.c_str(), place.x, place.y, size.width, size.height,
                                 windowFlags | SDL_WINDOW_OPENGL));
  if (!window_) fail("cannot open a window");
  // SDL's own software renderer is left out: it cannot blend premultiplied pictures, and Mesa is faster.
  renderer_.reset(
      SDL_CreateRenderer(window(), -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
  if (!renderer_) fail("cannot draw with OpenGL");
}

ImageSize Canvas::pixelSize() const {
  ImageSize size;
  SDL_GetRendererOutputSize(renderer(), &size.width, &size.height);
  return size;
}

}  // namespace platform
