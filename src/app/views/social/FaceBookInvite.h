// Asks the player, now and then, to invite friends to the game.
#pragma once

#include "app/views/View.h"

namespace app {

class FaceBookInvite final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBookInvite";

  using View::View;

private:
  void onCreate() override;
  void invite();
};

}  // namespace app
