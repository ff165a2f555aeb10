#include "platform/video/Canvas.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL_syswm.h>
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
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window(), &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    drawable_ = info.info.x11.window;
    known_ = askWindowSize();
    // SDL hands over the display's own events only where asked, and it may miss a change of size that the
    // window manager makes before the window is first shown.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(hear, this);
  }
  chooseKeeping();
  buffer_ = windowSize();
}

Canvas::~Canvas() {
  if (display_) SDL_DelEventWatch(hear, this);
}

int Canvas::hear(void* canvas, SDL_Event* event) {
  auto& self = *static_cast<Canvas*>(canvas);
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& shown = event->syswm.msg->msg.x11.event;
  if (shown.type == ConfigureNotify && shown.xconfigure.window == self.drawable_)
    self.known_ = {shown.xconfigure.width, shown.xconfigure.height};
  return 0;
}

// Drawing to memory, SDL draws to a buffer that no window swaps. In a window, the buffer that a swap brings
// back holds pixels that nothing promises; but a window of Mesa's software rasteriser on X11 is shown by
// copying its buffer to the screen, which leaves the buffer as it is (checked with Mesa 22.3), and with a
// copy of parts of it a frame need only draw and copy what changed. Where a graphics card flips the buffers,
// each frame is drawn whole as before.
void Canvas::chooseKeeping() {
  const std::string_view video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (video == "offscreen") {
    keeping_ = Keeping::InMemory;
    return;
  }
  if (video != "x11") return;
  using GetString = const unsigned char* (*)(unsigned);
  using CurrentContext = void* (*)();
  using QueryExtensions = const char* (*)(void* display, int screen);
  constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  const auto queryExtensions =
      reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const auto copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!getString || !currentContext || !queryExtensions || !copySubBuffer || !currentContext()) return;
  const auto* name = reinterpret_cast<const char*>(getString(kRendererName));
  const std::string_view rasteriser = name ? name : "";
  software_ = rasteriser.starts_with("llvmpipe") || rasteriser.starts_with("softpipe");
  if (!software_ || !display_) return;
  auto* display = static_cast<Display*>(display_);
  const char* extensions = queryExtensions(display, DefaultScreen(display));
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
  keeping_ = Keeping::ByCopying;
  copySubBuffer_ = copySubBuffer;
}

// SDL hears of the window's size from the window manager's answers, and may miss one: a window that the
// manager shrank to fit the screen before it was first shown stays at the size asked for in SDL's record. The
// part of the buffer that is shown is chosen here, by the window's own size, where SDL would choose it by
// its record. OpenGL counts rows from the bottom, so that the window's rows are the last of those that SDL
// would show.
ImageSize Canvas::beginFrame() {
  // On X11 the window's size is in pixels.
  const ImageSize size = display_ ? windowSize() : pixelSize();
  const ImageSize heard = pixelSize();
  if (size == heard) {
    SDL_RenderSetViewport(renderer(), nullptr);
  } else {
    const SDL_Rect window{0, heard.height - size.height, size.width, size.height};
    SDL_RenderSetViewport(renderer(), &window);
  }
  if (keeping_ == Keeping::ByCopying) {
    // Mesa's rasteriser takes the window's size for its buffer only when it is made and once a frame has been
    // swapped, so that a frame drawn after the window changed size without a swap would be cut to, or lie in
    // a corner of, the size before. Swapping what it holds shows no more than the window would show
    // meanwhile.
    if (!swapped_ && size != buffer_) swap();
    swapped_ = false;
    buffer_ = size;
  }
  return size;
}

void Canvas::swap() {
  SDL_RenderPresent(renderer());
  swapped_ = true;
}

void Canvas::present(std::span<const SDL_Rect> drawn, bool whole, ImageSize drawnAt) {
  // A whole frame is swapped, which copies the buffer at its own size: a rectangle beyond it is an error that
  // ends the program.
  if (keeping_ != Keeping::ByCopying || whole || buffer_ != drawnAt) {
    swap();
    return;
  }
  SDL_RenderFlush(renderer());
  // From the bottom left, as OpenGL counts.
  for (const SDL_Rect& area : drawn) {
    copySubBuffer_(display_, drawable_, area.x, drawnAt.height - area.y - area.h, area.w, area.h);
  }
}

ImageSize Canvas::pixelSize() const {
  ImageSize size;
  SDL_GetRendererOutputSize(renderer(), &size.width, &size.height);
  return size;
}

ImageSize Canvas::windowSize() const {
  if (display_) return known_;
  ImageSize size;
  SDL_GetWindowSize(window(), &size.width, &size.height);
  return size;
}

ImageSize Canvas::askWindowSize() const {
  ImageSize size;
  SDL_GetWindowSize(window(), &size.width, &size.height);
  ::Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (XGetGeometry(static_cast<Display*>(display_), drawable_, &root, &x, &y, &width, &height, &border,
                   &depth) == 0) {
    return size;
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace platform
