// Tells the player why a game room has turned them away, and offers the way to the shop.
#pragma once

#include "app/views/View.h"

namespace app {

class CueBack final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.CueBack";
  static constexpr std::string_view kWantsShop = "CueBack";

  using View::View;

  void showFlag(protocol::Flag flag);

private:
  void onCreate() override;
};

}  // namespace app
