// The fixture of the social journeys. Each is played twice: with a phone's host and without one.
#pragma once

#include <string>

#include "engine/widgets/ListView.h"
#include "support/GameTest.h"

namespace support {

class SocialTest : public GameTest, public testing::WithParamInterface<bool> {
public:
  static std::string hostName(const testing::TestParamInfo<bool>& run) {
    return run.param ? "Phone" : "Desktop";
  }

protected:
  SocialTest() : GameTest({.phone = onPhone()}) {}
  void SetUp() override { enterLobby(); }

  static bool onPhone() { return GetParam(); }

  /// Taps, and waits for what the host and the server have to say to it.
  void tap(std::string_view path) {
    game.tap(path);
    game.wait(0.5);
  }

  engine::ListView& list(std::string_view path) { return dynamic_cast<engine::ListView&>(game.node(path)); }
};

}  // namespace support
