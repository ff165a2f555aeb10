/*
 * Drives the window, its placing, the canvas and the message box's text through their public
 * calls. Most window tests run on SDL's offscreen driver: they push events into SDL's queue, let
 * pollEvents() turn them into calls on a MockSink, and compare those or the settings kept. The
 * queue and SDL's video are shared by the whole process, so some tests flush what earlier windows
 * left. Tests that need real pixels or X requests call onX11() first, which moves SDL to a virtual
 * X server for the rest of the process.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <gmock/gmock.h>

#include "platform/Daemon.h"
#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/stores/MemoryKeyValueStore.h"
#include "platform/video/Canvas.h"
#include "platform/video/Desktop.h"
#include "platform/video/Image.h"
#include "platform/video/MessageBox.h"
#include "platform/video/Window.h"

namespace platform {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which searches the namespace of WindowPlace. Without it a failure would show the place as raw
// bytes.
void PrintTo(const WindowPlace& place, std::ostream* out) {
  *out << place.width << "x" << place.height << " at " << place.x << "," << place.y;
}

namespace {

using engine::Key;
using engine::Vec2;

// Wrapped in StrictMock, a call that no test expects is a failure; wrapped in NiceMock it is
// passed over, for tests that look at something else.
class MockSink : public engine::InputSink {
public:
  MOCK_METHOD(void, touchBegan, (Vec2), (override));
  MOCK_METHOD(void, touchMoved, (Vec2), (override));
  MOCK_METHOD(void, touchEnded, (Vec2), (override));
  MOCK_METHOD(void, touchCancelled, (), (override));
  MOCK_METHOD(void, wheelTurned, (Vec2, Vec2), (override));
  MOCK_METHOD(void, keyPressed, (Key), (override));
  MOCK_METHOD(void, keyReleased, (Key), (override));
  MOCK_METHOD(void, textTyped, (std::string_view), (override));
};

// SDL copies the event into its queue, so the parameter may end with this call. Nothing reaches a
// sink until pollEvents() is called.
void push(SDL_Event event) {
  SDL_PushEvent(&event);
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  push({.button = {.type = type, .button = button, .x = x, .y = y}});
}

void pushMotion(int x, int y) {
  push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}});
}

// Window rows count down from the top, design coordinates count up from the bottom of 540: row 40
// becomes 500, row 540 becomes 0 and row 0 becomes 540.
TEST(Window, TheLeftButtonIsTheFingerInDesignCoordinates) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  MemoryKeyValueStore settings;
  Window window("test", settings);
  // Neither a motion with no button down nor the right button may reach the sink.
  pushMotion(1, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40);
  // The pointer has not moved since the press, so no touchMoved is expected for this one.
  pushMotion(100, 40);
  pushMotion(120, 540);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 540);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
  // Losing the focus cancels the touch that is under way, and the release that follows must not
  // end it a second time.
  push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0);
  push({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_t}}});

  testing::StrictMock<MockSink> sink;
  const testing::InSequence inOrder;
  EXPECT_CALL(sink, touchBegan(Vec2{100, 500}));
  EXPECT_CALL(sink, touchMoved(Vec2{120, 0}));
  EXPECT_CALL(sink, touchEnded(Vec2{120, 0}));
  EXPECT_CALL(sink, touchBegan(Vec2{0, 540}));
  EXPECT_CALL(sink, touchCancelled());
  EXPECT_CALL(sink, keyReleased(Key::T));
  EXPECT_TRUE(window.pollEvents(sink));
  // A request to quit is told by the return value, not by a call on the sink.
  push({.type = SDL_QUIT});
  EXPECT_FALSE(window.pollEvents(sink));
}

TEST(Window, TheWheelTurnsWhereThePointerIsByTheNotchesThatThePlayerTurned) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  MemoryKeyValueStore settings;
  Window window("test", settings);
  window.present();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // What the earlier windows left.
  const auto pushWheel = [](int x, int y, Uint32 direction) {
    push({.wheel = {
              .type = SDL_MOUSEWHEEL, .x = x, .y = y, .direction = direction, .mouseX = 100, .mouseY = 40}});
  };
  // The turn of nothing in the middle must give no call. SDL marks a wheel as flipped when the
  // system has reversed its direction, so (1, 2) comes out as (-1, -2).
  pushWheel(0, -1, SDL_MOUSEWHEEL_NORMAL);
  pushWheel(0, 0, SDL_MOUSEWHEEL_NORMAL);
  pushWheel(1, 2, SDL_MOUSEWHEEL_FLIPPED);

  testing::StrictMock<MockSink> sink;
  const testing::InSequence inOrder;
  EXPECT_CALL(sink, wheelTurned(Vec2{100, 500}, Vec2{0, -1}));
  EXPECT_CALL(sink, wheelTurned(Vec2{100, 500}, Vec2{-1, -2}));
  EXPECT_TRUE(window.pollEvents(sink));
}

TEST(Window, IsPacedWithoutVsyncWhileTexturesComeAndGoMidDecoding) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  const ScratchFolder folder;
  // The picture is made here, so the test needs no file of the game's.
  ASSERT_TRUE(savePng(Image({256, 256}), folder / "a.png"));
  MemoryKeyValueStore settings;
  Window window("test", settings);
  window.present();
  double seconds = 0;
  for (int frame = 0; frame < 12; ++frame) {
    // A file that has been written anew is not taken from the cache.
    window.loadTexture(folder / "a.png");
    // The time differs from frame to frame, 0 to 11 seconds from the clock's epoch, so that the
    // next load finds a changed file. The texture loaded just before has been dropped at once.
    std::filesystem::last_write_time(folder / "a.png",
                                     std::filesystem::file_time_type(std::chrono::seconds(frame)));
    const auto texture = window.loadTexture(folder / "a.png");
    // A single triangle on the texture's first page, all at one point: it uses the page in a frame
    // without covering anything.
    window.draw({{{texture->patches().front().page, {{}, {}, {}}, {0, 1, 2}}}});
    seconds += window.present();
  }
  // Twelve frames at 60 a second take 0.2 s; the limit is that of ten. The first present() above
  // is not counted.
  EXPECT_GT(seconds, 10.0 / 60);
}

TEST(Window, TakesTheFullScreenKeysForItselfAndKeepsTheChoice) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  MemoryKeyValueStore settings;
  {
    Window window("test", settings);
    window.present();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // What the earlier windows left.
    const auto key = [](Uint32 type, SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
      push({.key = {.type = type, .keysym = {.sym = code, .mod = modifiers}}});
    };
    // F11, Alt with Enter and F11 again switch three times, so the full screen is on at the end.
    // The sink gets neither F11 nor that Enter; it gets Alt, as Key::Other, and the plain Enter
    // pressed last.
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYUP, SDLK_LALT);
    key(SDL_KEYUP, SDLK_RETURN);  // Let go of after Alt, it is still no Enter for the game.
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);

    testing::StrictMock<MockSink> sink;
    EXPECT_CALL(sink, keyPressed(Key::Other));
    EXPECT_CALL(sink, keyReleased(Key::Other));
    EXPECT_CALL(sink, keyPressed(Key::Enter));
    EXPECT_CALL(sink, keyReleased(Key::Enter));
    EXPECT_TRUE(window.pollEvents(sink));
    EXPECT_TRUE(settings.getBool("window.fullscreen", false));
  }
  // Read after the block, when the window has ended, while the choice of full screen is already in
  // the settings during its life.
  EXPECT_GT(settings.getInteger("window.width", 0), 0);
}

TEST(Window, KeepsOnlyWhatTheKeysChoseNotWhatTheCommandLineAsked) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  // The window lives as long as one call, so what it writes at its end is in the settings when the
  // caller reads them.
  const auto run = [](MemoryKeyValueStore& settings, bool fullscreen, int keyPresses) {
    Window window("test", settings, fullscreen);
    window.present();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int press = 0; press < keyPresses; ++press) {
      push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F11}}});
      push({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_F11}}});
    }
    testing::NiceMock<MockSink> sink;
    window.pollEvents(sink);
  };
  struct Case {
    bool kept;
    bool asked;
    int keyPresses;
    bool keptAfter;
  };
  // In order: what was kept before, what the command line asks, how often F11 is pressed, and what
  // is kept after. Asked for but not kept, the full screen is left by the first press, which keeps
  // false, and entered again by the second, which keeps true.
  for (const auto& [kept, asked, keyPresses, keptAfter] : {
           Case{false, true, 0, false},
           Case{true, true, 0, true},
           Case{false, true, 1, false},  // Out of the full screen that was asked for.
           Case{false, true, 2, true},
           Case{true, false, 1, false},
       }) {
    MemoryKeyValueStore settings;
    settings.setBool("window.fullscreen", kept);
    run(settings, asked, keyPresses);
    // The default is the opposite of what is expected, so a setting that is missing fails as a
    // wrong one does.
    EXPECT_EQ(settings.getBool("window.fullscreen", !keptAfter), keptAfter)
        << kept << " " << asked << " " << keyPresses;
  }
}

TEST(Window, DrawsSlowlyOutOfFocusAndCatchesUpAtOnceWhenItComesBack) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  MemoryKeyValueStore settings;
  Window window("test", settings);
  testing::NiceMock<MockSink> sink;
  const auto frames = [&](int count) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < count; ++frame) {
      window.pollEvents(sink);
      window.present();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // The first frame goes unmeasured, so that what it has to set up does not count.
  frames(1);
  push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
  // More than 62 ms a frame on average, where four frames at 60 a second would take 67 ms
  // together.
  EXPECT_GT(frames(4), 0.25);
  push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_GAINED}});
  // The focus comes back with the first pollEvents() of this round, so even that frame must not
  // wait out a slow one.
  EXPECT_LT(frames(4), 0.2);
}

TEST(WindowPlace, SuitsTheDisplayAndKeepsWithinIt) {
  struct Case {
    WindowPlace usable;
    WindowPlace suited;
  };
  // Room permitting, the size is a whole multiple of 960x540, centred: in 1280x720 the margins are
  // (1280 - 960) / 2 = 160 and (720 - 540) / 2 = 90. A height of 1050 is too low for 1080 and
  // stays at 540. In 800x600 the width decides, giving 800x450.
  const Case cases[] = {
      {{0, 0, 1280, 720}, {160, 90, 960, 540}},      {{0, 0, 1920, 1050}, {480, 255, 960, 540}},
      {{0, 0, 2560, 1400}, {320, 160, 1920, 1080}},  {{0, 0, 3840, 2160}, {480, 270, 2880, 1620}},
      {{1920, 30, 800, 600}, {1920, 105, 800, 450}},
  };
  for (const auto& [usable, suited] : cases) EXPECT_EQ(suitedPlace(usable), suited) << usable.width;

  const WindowPlace usable{0, 30, 1920, 1050};
  const WindowPlace smallest{.width = 480, .height = 270};
  EXPECT_EQ(placeWithin({100, 200, 1000, 600}, usable, smallest), (WindowPlace{100, 200, 1000, 600}));
  // Pushed back by as much as it sticks out: 1920 - 1000 = 920 across, and down to the top at 30.
  EXPECT_EQ(placeWithin({5000, -40, 1000, 600}, usable, smallest), (WindowPlace{920, 30, 1000, 600}));
  // The width is cut to the 1920 there are, and the height raised to the smallest allowed, 270.
  EXPECT_EQ(placeWithin({-10, 500, 4000, 100}, usable, smallest), (WindowPlace{0, 500, 1920, 270}));

  // With the window manager's frame around it, where the window's own place is inside the frame's.
  const WindowFrame frame{.top = 27, .left = 4, .bottom = 4, .right = 4};
  // The place's corner is the frame's, its size is the window's without the frame. With 4 + 4
  // across and 27 + 4 down, the margins are (1024 - 968) / 2 = 28 and (575 - 571) / 2 = 2.
  EXPECT_EQ(suitedPlace({0, 0, 1024, 575}, frame), (WindowPlace{28, 2, 960, 540}));
  EXPECT_EQ(suitedPlace({0, 0, 2560, 1415}, frame), (WindowPlace{316, 152, 1920, 1080}));
  EXPECT_EQ(placeWithin({1100, 600, 1300, 700}, {0, 0, 1366, 743}, smallest, frame),
            (WindowPlace{58, 12, 1300, 700}));
  // The frame leaves 544 rows, and 1300x700 shrunk to that height is 1010 wide. The right edge
  // then gives 1024 - 1010 - 8 = 6.
  EXPECT_EQ(placeWithin({1100, 600, 1300, 700}, {0, 0, 1024, 575}, smallest, frame),
            (WindowPlace{6, 0, 1010, 544}));
  // The smallest size wins over the work area: a window that cannot fit starts at the corner and
  // sticks out.
  EXPECT_EQ(placeWithin({0, 0, 300, 200}, {0, 0, 400, 250}, smallest, frame), (WindowPlace{0, 0, 480, 270}));
}

// A first start on a screen smaller than the design size opened the window partly off the screen, and a
// large window pulled back onto one came out wider than its shape.
TEST(WindowPlace, OnASmallScreenFitsWholeInTheDesignsShape) {
  const WindowFrame frame{.top = 27, .left = 4, .bottom = 4, .right = 4};
  struct Case {
    WindowPlace usable;
    WindowPlace suited;
  };
  // The size is the largest whole multiple of 16x9 that fits beside the frame. In 800x600 the
  // frame leaves 792x569, and 792 / 16 gives 49 whole steps: 784x441, with margins of (800 - 792)
  // / 2 = 4 and (600 - 472) / 2 = 64.
  const Case cases[] = {
      {{0, 0, 800, 600}, {4, 64, 784, 441}},     // Within the design size.
      {{0, 0, 800, 572}, {4, 50, 784, 441}},     // With a panel.
      {{0, 0, 1024, 532}, {68, 3, 880, 495}},    // Within it, down only.
      {{0, 0, 1024, 552}, {52, 4, 912, 513}},    // A tall panel.
      {{0, 48, 1024, 552}, {52, 52, 912, 513}},  // The same panel at the top.
  };
  for (const auto& [usable, suited] : cases) {
    const WindowPlace place = suitedPlace(usable, frame);
    EXPECT_EQ(place, suited) << usable.width << "x" << usable.height;
    EXPECT_EQ(place.width * 9, place.height * 16);
    // A suited place must come through unchanged, or a window would shift when its place is fitted
    // again.
    EXPECT_EQ(placeWithin(place, usable, {}, frame), place) << "lies within the work area";
  }
  EXPECT_EQ(suitedPlace({0, 0, 800, 600}), (WindowPlace{0, 75, 800, 450}));

  // Pulled back, a window keeps its shape, whichever side is the narrower.
  const WindowPlace smallest{.width = 480, .height = 270};
  // The frame leaves 521 rows, and 521 * 16 / 9 rounds down to 926. The shape is the window's own,
  // not the design's: 2000x1500 below stays at four to three and becomes 982x737.
  EXPECT_EQ(placeWithin({300, 200, 2880, 1620}, {0, 0, 1024, 552}, smallest, frame),
            (WindowPlace{90, 0, 926, 521}));
  EXPECT_EQ(placeWithin({0, 0, 2000, 1500}, {0, 0, 1024, 768}, smallest, frame),
            (WindowPlace{0, 0, 982, 737}));
  EXPECT_EQ(placeWithin({0, 0, 3000, 1000}, {0, 0, 1024, 768}, smallest, frame),
            (WindowPlace{0, 0, 1016, 338}));
}

TEST(WindowPlace, IsKeptInTheSettings) {
  MemoryKeyValueStore settings;
  EXPECT_EQ(KeptWindow::readFrom(settings).place, std::nullopt);
  const WindowFrame frame{.top = 27, .left = 4, .bottom = 4, .right = 4};
  // A negative x is kept as it is, since a display can lie to the left of the first one.
  KeptWindow{.place = WindowPlace{-20, 40, 1000, 600}, .frame = frame, .fullscreen = true}.writeTo(settings);
  const auto kept = KeptWindow::readFrom(settings);
  EXPECT_EQ(kept.place, (WindowPlace{-20, 40, 1000, 600}));
  EXPECT_EQ(kept.frame, frame);
  EXPECT_TRUE(kept.fullscreen);
  // One side out of all proportion drops the whole frame, not just that side.
  settings.setInteger("window.frame.top", 100'000);
  EXPECT_EQ(KeptWindow::readFrom(settings).frame, WindowFrame{});
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
  // With no driver named SDL looks for one itself, and without the other two variables it has no X
  // or Wayland server to find.
  const ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt);
  const ScopedVariable x11("DISPLAY", std::nullopt);
  const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
  MemoryKeyValueStore settings;
  EXPECT_THAT([&] { Window("test", settings); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("display")));
}

/// SDL's video on an X server of the tests' own, which lasts as long as the process: ended, the video and the
/// libraries that SDL unloads with it would leave blocks that the leak check cannot tell as theirs. Whatever
/// video the tests before started gives way to it.
const VirtualDisplay& onX11() {
  // Made on the first call and before the variable that names it, so the variable is put back
  // before the server ends.
  static const VirtualDisplay display;
  static const ScopedVariable x11("DISPLAY", display.name());
  // Null while no video is started, which is why it is tested before it becomes a string_view.
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || std::string_view(video) != "x11") {
    // Mesa stays loaded when the video before ends, so that what it keeps is still known as its own.
    dlopen("libGL.so.1", RTLD_LAZY | RTLD_NODELETE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startVideo("x11");
  }
  return display;
}

// Each frame and each pointer motion needs the window's size, which the display tells whenever it changes:
// asking it each time would be a round trip, long on a busy or a remote display.
TEST(Canvas, KnowsTheWindowsSizeAsTheDisplayToldItWithoutAsking) {
  ASSERT_FALSE(onX11().name().empty());
  {
    Canvas canvas("test", {320, 180}, SDL_WINDOW_RESIZABLE, false);
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo() reads the version to know the struct's layout, and fails if it is not
    // filled in.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(canvas.window(), &info));
    Display* x = info.info.x11.display;
    // The number of the next request on SDL's own connection. If it is the same after ten calls,
    // none of them sent anything to the server.
    const unsigned long requests = XNextRequest(x);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(canvas.windowSize(), (ImageSize{320, 180}));
    EXPECT_EQ(XNextRequest(x), requests);
    // As a window manager would, past SDL.
    XResizeWindow(x, info.info.x11.window, 400, 300);
    // Sends the buffered resize and waits until the server has dealt with it. False keeps the
    // events that come in, among them the one that tells SDL the new size.
    XSync(x, False);
    EXPECT_TRUE(eventually([&] {
      // The new size comes as an event, so the queue has to be pumped in each try.
      SDL_PumpEvents();
      return canvas.windowSize() == ImageSize{400, 300};
    }));
  }
}

// A rectangle in one colour without a texture: four corners from the lower left round, and two
// triangles that share the diagonal from corner 0 to corner 2.
engine::DrawList::Batch plain(engine::Rect r, engine::Color color) {
  return {nullptr,
          {{{r.x, r.y}, color, {}},
           {{r.right(), r.y}, color, {}},
           {{r.right(), r.top()}, color, {}},
           {{r.x, r.top()}, color, {}}},
          {0, 1, 2, 0, 2, 3}};
}

// Drawn at half its sides, a frame fills the whole window all the same, and a change shows where it lies.
TEST(Window, AFrameDrawnSmallerIsShownEnlargedOverTheWholeWindow) {
  const VirtualDisplay& display = onX11();
  ASSERT_FALSE(display.name().empty());
  {
    MemoryKeyValueStore settings;
    Window window("test", settings);
    window.drawAtScale(0.5);
    testing::NiceMock<MockSink> sink;
    const auto show = [&](engine::Color middle) {
      window.pollEvents(sink);
      // Red and green halves fill the 960x540 of the design, and the box in the middle, 400 to 560
      // across and 200 to 340 up, lies over the seam.
      window.draw({{plain({0, 0, 480, 540}, {255, 0, 0, 255}), plain({480, 0, 480, 540}, {0, 255, 0, 255}),
                    plain({400, 200, 160, 140}, middle)}});
      window.present();
    };
    show({0, 0, 255, 255});
    // A second connection, so the pixels are read as another program would see them and not from
    // what SDL holds.
    Display* x = XOpenDisplay(display.name().c_str());
    ASSERT_NE(x, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
    const ::Window shown = info.info.x11.window;
    XWindowAttributes size;
    XGetWindowAttributes(x, shown, &size);
    // Takes fractions of the window from its lower left. X counts rows from the top, hence 1 - up.
    // An image that cannot be had reads as black, which no check here expects.
    const auto pixel = [&](double across, double up) {
      XSync(x, False);
      XImage* image = XGetImage(x, shown, static_cast<int>(across * size.width),
                                static_cast<int>((1 - up) * size.height), 1, 1, AllPlanes, ZPixmap);
      const unsigned long value = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
      if (image) XDestroyImage(image);
      return value;
    };
    EXPECT_EQ(window.drawnScale(), 0.5);
    EXPECT_EQ(pixel(0.02, 0.02), 0xff0000u);
    EXPECT_EQ(pixel(0.98, 0.98), 0x00ff00u);
    EXPECT_EQ(pixel(0.5, 0.5), 0x0000ffu);
    // Once the size has held, a frame is drawn and shown only where it changed.
    for (int frame = 0; frame < 40; ++frame) show({0, 0, 255, 255});
    show({255, 255, 255, 255});
    // The middle shows the change, and the corner, which did not change, must still hold its
    // green.
    EXPECT_EQ(pixel(0.5, 0.5), 0xffffffu);
    EXPECT_EQ(pixel(0.98, 0.02), 0x00ff00u);
    XCloseDisplay(x);
  }
}

TEST(MessageBox, IsScaledAsTheDesktopAsksOfItsPrograms) {
  struct Case {
    const char* resources;
    double scale;
  };
  // The scale is the dots per inch over 96: 192 gives 2 and 144 gives 1.5. It is held between 1
  // and 4, so 72 does not shrink the box and 960 does not make it ten times as large. A value that
  // is no number, a line commented out with "!" and a longer name such as Xft.dpix leave it at 1.
  for (const auto& [resources, scale] : {
           Case{"", 1},
           Case{"Xcursor.size:\t48\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
           Case{"Xft.dpi: 144.0", 1.5},
           Case{"Xft.dpi:\t72\n", 1},
           Case{"Xft.dpi:\t960\n", 4},
           Case{"Xft.dpi:\tlarge\n", 1},
           Case{"!Xft.dpi:\t192\nXft.dpix:\t192\n", 1},
       }) {
    EXPECT_EQ(scaleFromResources(resources), scale) << resources;
  }
}

// A text that came broken into lines was broken again as if it were one, which left single words on lines of
// their own.
TEST(MessageBox, BreaksLongLinesAtTheirBlanksAndKeepsTheLinesThatItHas) {
  const std::string path = "/home/player/.local/share/spinhall/settings.json";
  EXPECT_EQ(wrappedForTheBox("short"), "short");
  // The second line has 64 characters and fits, but both together have 73: counted as one, they
  // would be broken again.
  EXPECT_EQ(wrappedForTheBox("one line\nand " + path + " on the next"),
            "one line\nand " + path + " on the next");
  // A word of 80 characters has no blank to break at, so it stays whole and the break comes after
  // it.
  EXPECT_EQ(wrappedForTheBox(std::string(80, 'x') + " end"), std::string(80, 'x') + "\nend");

  // Each line is as long as it can be without passing 72 characters.
  const std::string text = path + " was damaged: it is set aside as " + path +
                           ".damaged, and what could not be read from it starts afresh";
  const std::string shown = wrappedForTheBox(text);
  std::vector<std::string> lines;
  // Where no further line end is found, the end is that of the text, and the start set past it
  // stops the loop.
  for (std::size_t start = 0; start <= shown.size();) {
    const std::size_t end = std::min(shown.find('\n', start), shown.size());
    lines.push_back(shown.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 3u) << shown;
  std::string joined;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_LE(lines[k].size(), 72u) << lines[k];
    // The next line's first word and a blank must not have fitted on this one, or the break came
    // too early.
    if (k + 1 < lines.size()) {
      const std::string next = lines[k + 1].substr(0, lines[k + 1].find(' '));
      EXPECT_GT(lines[k].size() + 1 + next.size(), 72u) << lines[k] << " could take " << next;
    }
    joined += (k == 0 ? "" : " ") + lines[k];
  }
  // Joined with single blanks the lines give the text again, so a break takes a blank's place and
  // nothing is lost.
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace platform
