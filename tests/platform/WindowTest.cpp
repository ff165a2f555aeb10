#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/video/Image.h"
#include "platform/video/Window.h"

namespace platform {
namespace {

using engine::Key;
using engine::Vec2;

class MockSink : public engine::InputSink {
public:
  MOCK_METHOD(void, touchBegan, (Vec2), (override));
  MOCK_METHOD(void, touchMoved, (Vec2), (override));
  MOCK_METHOD(void, touchEnded, (Vec2), (override));
  MOCK_METHOD(void, touchCancelled, (), (override));
  MOCK_METHOD(void, keyPressed, (Key), (override));
  MOCK_METHOD(void, keyReleased, (Key), (override));
  MOCK_METHOD(void, textTyped, (std::string_view), (override));
};

void push(SDL_Event event) {
  SDL_PushEvent(&event);
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  push({.button = {.type = type, .button = button, .x = x, .y = y}});
}

void pushMotion(int x, int y) {
  push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}});
}

TEST(Window, TheLeftButtonIsTheFingerInDesignCoordinates) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  Window window("test", false);
  pushMotion(1, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40);
  pushMotion(100, 40);
  pushMotion(120, 540);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 540);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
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
  push({.type = SDL_QUIT});
  EXPECT_FALSE(window.pollEvents(sink));
}

TEST(Window, IsPacedWithoutVsyncWhileTexturesComeAndGoMidDecoding) {
  const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
  const ScratchFolder folder;
  ASSERT_TRUE(savePng(Image({256, 256}), folder / "a.png"));
  Window window("test", false);
  window.present();
  double seconds = 0;
  for (int frame = 0; frame < 12; ++frame) {
    // A file that has been written anew is not taken from the cache.
    window.loadTexture(folder / "a.png");
    std::filesystem::last_write_time(folder / "a.png",
                                     std::filesystem::file_time_type(std::chrono::seconds(frame)));
    const auto texture = window.loadTexture(folder / "a.png");
    window.draw({{{texture->patches().front().page, {{}, {}, {}}, {0, 1, 2}}}});
    seconds += window.present();
  }
  EXPECT_GT(seconds, 10.0 / 60);
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
  const ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt);
  const ScopedVariable x11("DISPLAY", std::nullopt);
  const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_THAT([] { Window("test", false); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("display")));
}

}  // namespace
}  // namespace platform
