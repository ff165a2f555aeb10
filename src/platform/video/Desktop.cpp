#include "platform/video/Desktop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/SessionBus.h"
#include "engine/core/Log.h"
#include "platform/system/Environment.h"
#include "platform/system/Owned.h"
#include "platform/video/Image.h"
#include "platform/video/MessageBox.h"

namespace platform {
namespace {

constexpr const char* kLabel = "_SPINHALL_LABEL";
/// In messages to the window manager: the request comes from a program that the player has just started.
constexpr long kFromTheUsersDeed = 2;
/// What a window manager that answers at all needs to tell the frame that it will give a window.
constexpr std::chrono::milliseconds kFramePatience{250};
/// The box does not wrap its text, and a line that names a file runs off any screen.
constexpr std::size_t kLongestBoxLine = 72;

/// How often the program looks whether its box is still up, should the news of its end be missed.
constexpr timespec kBoxPatience{0, 200'000'000};

/// The box may live in a process that SDL starts in turn; the group of the box's own process holds both.
void endTheBoxesGroup(int) {
  ::kill(0, SIGKILL);
}

/// The argument by which the game's file is started as the box.
constexpr std::string_view kBoxArgument = "--be-the-message-box";

/// In the child of the fork, which may call only what is safe while another thread may have held a lock:
/// the box ends with the program, by a signal or by a kill, and runs as a program of its own.
[[noreturn]] void becomeTheBox(pid_t program, const sigset_t& mask, char* const* arguments,
                               char* const* environment) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != program) ::_exit(EXIT_FAILURE);
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  ::execve("/proc/self/exe", arguments, environment);
  ::_exit(EXIT_FAILURE);
}

/// A window may go while it is looked at; the error that this raises must not end the game.
class ErrorsIgnored {
public:
  ErrorsIgnored() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
  ErrorsIgnored(const ErrorsIgnored&) = delete;
  ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;
  ~ErrorsIgnored() { XSetErrorHandler(previous_); }

private:
  XErrorHandler previous_;
};

template <class Item>
std::vector<Item> property(Display* display, ::Window window, Atom name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<Item> items;
  if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, type, &actualType, &format, &count, &left,
                         &data) == Success &&
      data && actualType == type) {
    const auto* begin = reinterpret_cast<const Item*>(data);
    items.assign(begin, begin + count);
  }
  if (data) XFree(data);
  return items;
}

/// The window manager's list of its windows, or without one, the windows on the root.
std::vector<::Window> topWindows(Display* display) {
  const ::Window root = DefaultRootWindow(display);
  auto listed =
      property<unsigned long>(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
  if (!listed.empty()) return {listed.begin(), listed.end()};
  ::Window rootAgain = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  std::vector<::Window> windows;
  if (XQueryTree(display, root, &rootAgain, &parent, &children, &count) != 0 && children) {
    windows.assign(children, children + count);
  }
  if (children) XFree(children);
  return windows;
}

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> x11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

/// A window manager that keeps to the desktop's conventions names a window of its own on the root, which
/// names itself again; one that has gone may have left the root's word behind.
bool aManagerSaysSo(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto named = property<unsigned long>(display, DefaultRootWindow(display), check, XA_WINDOW);
  if (named.empty()) return false;
  const auto itself = property<unsigned long>(display, named.front(), check, XA_WINDOW);
  return !itself.empty() && itself.front() == named.front();
}

/// Any window manager, even one that keeps to no convention, puts the windows that it looks after in frames
/// of its own before it shows them.
bool isFramed(Display* display, ::Window window) {
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  const bool asked = XQueryTree(display, window, &root, &parent, &children, &count) != 0;
  if (children) XFree(children);
  return !asked || parent != root;
}

}  // namespace

std::optional<WindowPlace> coverUnmanaged(SDL_Window* window, const WindowPlace& screen) {
  const auto own = x11Window(window);
  if (!own) return std::nullopt;
  Display* display = own->display;
  const ErrorsIgnored errorsIgnored;
  if (aManagerSaysSo(display) || isFramed(display, own->window)) return std::nullopt;
  XWindowAttributes was{};
  if (XGetWindowAttributes(display, own->window, &was) == 0) return std::nullopt;
  XMoveResizeWindow(display, own->window, screen.x, screen.y, static_cast<unsigned>(screen.width),
                    static_cast<unsigned>(screen.height));
  XRaiseWindow(display, own->window);
  // Nobody else hands out the keyboard; the pointer is over the window wherever it goes on the screen.
  if (was.map_state == IsViewable) XSetInputFocus(display, own->window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  return WindowPlace{was.x, was.y, was.width, was.height};
}

void placeUnmanaged(SDL_Window* window, const WindowPlace& place) {
  const auto own = x11Window(window);
  if (!own) return;
  const ErrorsIgnored errorsIgnored;
  XMoveResizeWindow(own->display, own->window, place.x, place.y, static_cast<unsigned>(place.width),
                    static_cast<unsigned>(place.height));
  XSync(own->display, False);
}

void labelWindow(SDL_Window* window, const std::string& label) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, kLabel, False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(label.data()), static_cast<int>(label.size()));
  XFlush(display);
}

void giveIcon(SDL_Window* window, const std::filesystem::path& file) {
  auto picture = decodeImage(file);
  if (!picture) return engine::log("The window's icon {} cannot be read", file.string());
  const Owned<SDL_Surface, SDL_FreeSurface> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels.data(), picture->size.width, picture->size.height,
                                         32, picture->size.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface) SDL_SetWindowIcon(window, surface.get());
}

bool bringForward(const std::string& label) {
  const Owned<Display, XCloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return false;
  const ErrorsIgnored errorsIgnored;
  const Atom labelName = XInternAtom(display.get(), kLabel, False);
  const Atom text = XInternAtom(display.get(), "UTF8_STRING", False);
  for (const ::Window window : topWindows(display.get())) {
    const auto found = property<char>(display.get(), window, labelName, text);
    if (std::string(found.begin(), found.end()) != label) continue;
    XEvent activate{};
    activate.xclient = {.type = ClientMessage,
                        .window = window,
                        .message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False),
                        .format = 32};
    activate.xclient.data.l[0] = kFromTheUsersDeed;
    activate.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &activate);
    XMapRaised(display.get(), window);
    XSync(display.get(), False);
    return true;
  }
  return false;
}

std::optional<WindowFrame> frameToCome(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  const ::Window root = DefaultRootWindow(display);
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const auto supported =
      property<unsigned long>(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
  if (std::ranges::find(supported, request) == supported.end()) return std::nullopt;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent ask{};
  ask.xclient = {
      .type = ClientMessage, .window = info.info.x11.window, .message_type = request, .format = 32};
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
  XSync(display, False);
  const auto deadline = std::chrono::steady_clock::now() + kFramePatience;
  do {
    const auto frame = property<long>(display, info.info.x11.window, extents, XA_CARDINAL);
    if (frame.size() == 4)
      return WindowFrame{.top = static_cast<int>(frame[2]),
                         .left = static_cast<int>(frame[0]),
                         .bottom = static_cast<int>(frame[3]),
                         .right = static_cast<int>(frame[1])};
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::string wrappedForTheBox(std::string text) {
  std::size_t lineStart = 0;
  for (std::size_t gap = text.find_first_of(" \n"); gap != std::string::npos;
       gap = text.find_first_of(" \n", gap + 1)) {
    if (text[gap] == '\n') {
      lineStart = gap + 1;
      continue;
    }
    const std::size_t wordEnd = std::min(text.find_first_of(" \n", gap + 1), text.size());
    if (wordEnd - lineStart <= kLongestBoxLine) continue;
    text[gap] = '\n';
    lineStart = gap + 1;
  }
  return text;
}

// The box has a process of its own, which the program waits for, so that a stop that comes meanwhile (SDL
// would only queue it as an event that nobody reads) ends the program and its box together.
void showMessage(const std::string& title, const std::string& text) {
  sigset_t awaited;
  sigemptyset(&awaited);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&awaited, signal);
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &awaited, &previous);
  std::string wrapped = wrappedForTheBox(text);
  std::string programName = "spinhall";
  std::string asked(kBoxArgument);
  std::string boxTitle = title;
  char* const arguments[] = {programName.data(), asked.data(), boxTitle.data(), wrapped.data(), nullptr};
  const PlayersEnvironment environment;
  const pid_t program = ::getpid();
  const pid_t box = ::fork();
  if (box == 0) becomeTheBox(program, previous, arguments, environment.variables());
  if (box < 0) {
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), nullptr);
    return;
  }
  ::setpgid(box, box);
  int stop = 0;
  siginfo_t ended{};
  // Its end is seen without taking its number from it, which stays its group's until it is reaped.
  while (::waitid(P_PID, static_cast<id_t>(box), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         ended.si_pid == 0) {
    siginfo_t news{};
    const int signal = ::sigtimedwait(&awaited, &news, &kBoxPatience);
    if (signal == SIGCHLD || signal < 0) continue;
    stop = signal;
    break;
  }
  // However the box's process ended, even by a kill that gave it no time, nothing that it started outlives
  // it.
  ::kill(-box, SIGKILL);
  ::waitpid(box, nullptr, 0);
  if (stop != 0) {
    // Ended as the stop would have ended it without a box.
    ::signal(stop, SIG_DFL);
    ::raise(stop);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void endOnHangUpAsOnStop() {
  struct sigaction current {};
  ::sigaction(SIGHUP, nullptr, &current);
  // Started so as to outlive its terminal, as by nohup.
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction passedOn {};
  passedOn.sa_handler = [](int) { ::raise(SIGTERM); };
  passedOn.sa_flags = SA_RESTART;
  ::sigaction(SIGHUP, &passedOn, nullptr);
}

void showMessageIfAsked(int argc, char** argv) {
  if (argc != 4 || argv[1] != kBoxArgument) return;
  struct sigaction ending {};
  ending.sa_handler = endTheBoxesGroup;
  ::sigaction(SIGTERM, &ending, nullptr);
  ::sigaction(SIGINT, &ending, nullptr);
  ::sigaction(SIGHUP, &ending, nullptr);
  base::doWithoutStartingASessionBus();
  if (!showOwnMessageBox(argv[2], argv[3]))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[2], argv[3], nullptr);
  ::_exit(EXIT_SUCCESS);
}

}  // namespace platform
