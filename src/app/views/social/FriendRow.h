// One item of the friends list: a friend, the buttons that give and ask, and the wait until the next gift.
#pragma once

#include <string>

#include "engine/layout/Layout.h"
#include "engine/widgets/Panel.h"
#include "protocol/Social.h"

namespace app {

class MyApp;

class FriendRow final : public engine::Panel {
public:
  FriendRow(engine::Stage& stage, MyApp& app, const protocol::FriendPlayer& player);

  const std::string& uid() const;
  /// Blocks the gift button for that long; 0 or less frees it.
  void setWait(double seconds);

private:
  double wait() const;

  engine::Layout item_;
};

}  // namespace app
