// The fixture of the social journeys. Each is played twice: with a phone's host and without one.
#pragma once

#include <string>

#include "engine/widgets/ListView.h"
#include "platform/video/OffscreenRenderer.h"
#include "support/OnEitherHost.h"

namespace support {

class SocialTest : public OnEitherHost<> {
protected:
  void SetUp() override { enterLobby(); }

  /// Taps, and waits for what the host and the server have to say to it.
  void tap(std::string_view path) {
    game.tap(path);
    game.wait(0.5);
  }

  engine::ListView& list(std::string_view path) { return dynamic_cast<engine::ListView&>(game.node(path)); }

  /// Of the screen's left and right margins, which no box covers.
  double marginBrightness() {
    game.renderer().draw(game.stage().draw());
    const platform::Image screen = game.renderer().readPixels();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < screen.size.height; y += 4) {
      for (const int x : {4, 20, 36, screen.size.width - 36, screen.size.width - 20, screen.size.width - 4}) {
        const engine::Color pixel = screen.at(x, y);
        sum += pixel.r + pixel.g + pixel.b;
        ++count;
      }
    }
    return sum / count;
  }
};

}  // namespace support
