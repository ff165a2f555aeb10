// Spinning chips that fly from the lobby's collect button to the player's purse. It ends by itself.
#pragma once

#include "app/views/View.h"

namespace app {

class ChipsAni final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.ChipsAni";

  using View::View;

  Presence presence() const override { return Presence::Beside; }

private:
  void onCreate() override;
  void turnChips();
  void extendTrail();

  int spinFrame_ = 0;
  int bursts_ = 0;
};

}  // namespace app
