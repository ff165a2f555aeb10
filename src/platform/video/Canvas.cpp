#include "platform/video/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL_syswm.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <fmt/core.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "base/SessionBus.h"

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
  base::doWithoutStartingASessionBus();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Tinted, blended and textured triangles are all that is drawn, which the fixed pipeline does as well as
  // SDL's shaders. Those would bring in Mesa's compiler of shaders, whose programs take 28 MiB more.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
}

SDL_Rect enlargedArea(const SDL_Rect& part, ImageSize from, ImageSize to) {
  const double across = static_cast<double>(to.width) / from.width;
  const double down = static_cast<double>(to.height) / from.height;
  const int left = std::max(0, static_cast<int>(std::floor((part.x - 1) * across)));
  const int top = std::max(0, static_cast<int>(std::floor((part.y - 1) * down)));
  const int right = std::min(to.width, static_cast<int>(std::ceil((part.x + part.w + 1) * across)));
  const int bottom = std::min(to.height, static_cast<int>(std::ceil((part.y + part.h + 1) * down)));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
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
  heardBefore_ = pixelSize();
}

struct Canvas::Enlarging {
  Enlarging(Display* display, ::Window window, ImageSize from, ImageSize to) : display(display), size(from) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    depth = attributes.depth;
    shareMemory(window, from);
    if (!pixmap) pixmap = XCreatePixmap(display, window, from.width, from.height, depth);
    copying = XCreateGC(display, pixmap, 0, nullptr);
    const XRenderPictFormat* own = XRenderFindVisualFormat(display, attributes.visual);
    const XRenderPictFormat* copy =
        XRenderFindStandardFormat(display, depth == 32 ? PictStandardARGB32 : PictStandardRGB24);
    XRenderPictureAttributes edges{};
    // Beyond its edges the picture goes on as its edges, as the rasteriser's filter takes it.
    edges.repeat = RepeatPad;
    source = XRenderCreatePicture(display, pixmap, copy, CPRepeat, &edges);
    shown = XRenderCreatePicture(display, window, own, 0, nullptr);
    XTransform scale{{{XDoubleToFixed(static_cast<double>(from.width) / to.width), 0, 0},
                      {0, XDoubleToFixed(static_cast<double>(from.height) / to.height), 0},
                      {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display, source, &scale);
    XRenderSetPictureFilter(display, source, const_cast<char*>(FilterBilinear), nullptr, 0);
    this->to = to;
  }
  Enlarging(const Enlarging&) = delete;
  ~Enlarging() {
    XRenderFreePicture(display, shown);
    XRenderFreePicture(display, source);
    XFreeGC(display, copying);
    XFreePixmap(display, pixmap);
    if (shared) {
      XShmDetach(display, &segment);
      XSync(display, False);
      shmdt(segment.shmaddr);
    }
  }

  /// A copy in memory that the display shares, written in place, where the display allows: otherwise each
  /// frame's pixels would be sent through its socket, which a busy display reads slowly.
  void shareMemory(::Window window, ImageSize from) {
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps) || !pixmaps ||
        XShmPixmapFormat(display) != ZPixmap)
      return;
    segment.shmid = shmget(IPC_PRIVATE, from.area() * 4, IPC_CREAT | 0600);
    if (segment.shmid < 0) return;
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Gone once both have let go of it.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    // The system's word for a segment that could not be attached is the address -1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) return;
    segment.readOnly = False;
    // A display on another machine cannot attach it, which it says with an error that would end the game.
    refused = false;
    const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) {
      refused = true;
      return 0;
    });
    const bool asked = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    const bool attached = asked && !refused;
    XSetErrorHandler(before);
    if (!attached) {
      shmdt(segment.shmaddr);
      return;
    }
    pixmap = XShmCreatePixmap(display, window, segment.shmaddr, &segment, from.width, from.height, depth);
    shared = pixmap != 0;
  }

  Display* display;
  ImageSize size;
  ImageSize to;
  int depth = 24;
  Pixmap pixmap = 0;
  GC copying = nullptr;
  XShmSegmentInfo segment{};
  bool shared = false;
  static inline bool refused = false;  ///< While attaching, by the display's answer.
  Picture source = 0;
  Picture shown = 0;
};

Canvas::~Canvas() {
  enlarging_.reset();
  if (display_) SDL_DelEventWatch(hear, this);
}

// The picture is read back from the rasteriser, which it needs anyway to show any frame, and the display
// enlarges it, where Mesa's filtering of every pixel of a large window cost as much as drawing the frame.
void Canvas::presentEnlarged(ImageSize from, std::span<const SDL_Rect> parts, bool whole, ImageSize to) {
  auto* display = static_cast<Display*>(display_);
  if (!enlarging_ || enlarging_->size != from || enlarging_->to != to) {
    enlarging_.reset();
    enlarging_ = std::make_unique<Enlarging>(display, drawable_, from, to);
    whole = true;
  }
  const SDL_Rect all{0, 0, from.width, from.height};
  const std::span<const SDL_Rect> copied = whole ? std::span(&all, 1) : parts;
  // The display may still be enlarging what the last frame left there, which needs no round trip to wait
  // for: it then takes pixels that this frame has made anew, which this frame enlarges again all the same.
  for (const SDL_Rect& part : copied) {
    if (part.w <= 0 || part.h <= 0) continue;
    if (enlarging_->shared) {
      const auto start = (static_cast<std::size_t>(part.y) * static_cast<std::size_t>(from.width) +
                          static_cast<std::size_t>(part.x)) *
                         4;
      SDL_RenderReadPixels(renderer(), &part, SDL_PIXELFORMAT_ARGB8888, enlarging_->segment.shmaddr + start,
                           from.width * 4);
      continue;
    }
    pixels_.resize(ImageSize{part.w, part.h}.area());
    SDL_RenderReadPixels(renderer(), &part, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), part.w * 4);
    XImage image{};
    image.width = part.w;
    image.height = part.h;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(pixels_.data());
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = enlarging_->depth;
    image.bytes_per_line = part.w * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0xff00;
    image.blue_mask = 0xff;
    XInitImage(&image);
    XPutImage(display, enlarging_->pixmap, enlarging_->copying, &image, 0, 0, part.x, part.y,
              static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
  }
  // Once all of the copy is up to date: the filter mixes each pixel of the window from the two nearest of
  // the picture on each side, which may lie in another part.
  for (const SDL_Rect& part : copied) {
    const SDL_Rect area = enlargedArea(part, from, to);
    if (area.w <= 0 || area.h <= 0) continue;
    XRenderComposite(display, PictOpSrc, enlarging_->source, None, enlarging_->shown, area.x, area.y, 0, 0,
                     area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
  }
  XFlush(display);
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
  int events = 0;
  int errors = 0;
  render_ = XRenderQueryExtension(display, &events, &errors) != 0;
}

// SDL hears of the window's size from the window manager's answers, and may miss one: a window that the
// manager shrank to fit the screen before it was first shown stays at the size asked for in SDL's record. The
// part of the buffer that is shown is chosen here, by the window's own size, where SDL would choose it by
// its record. OpenGL counts rows from the bottom, so that the window's rows are the last of those that SDL
// would show.
ImageSize Canvas::beginFrame() {
  // On X11 the window's size is in pixels.
  const ImageSize heard = pixelSize();
  // SDL's record changes as soon as the game asks for another size, before the display has said that the
  // window took it.
  if (display_ && heard != heardBefore_) known_ = askWindowSize();
  heardBefore_ = heard;
  const ImageSize size = display_ ? windowSize() : heard;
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
