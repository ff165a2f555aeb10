// The fixture of the social journeys. Each is played twice: with a phone's host and without one.
#pragma once

#include <string>

#include "engine/widgets/ListView.h"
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
};

}  // namespace support
