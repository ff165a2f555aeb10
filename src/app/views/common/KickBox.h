// Tells the player that the slot room has put them out, and offers the lobby or another try.
#pragma once

#include "app/views/View.h"

namespace app {

class KickBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.KickBox";
  static constexpr std::string_view kClosed = "kickBox_close";

  using View::View;

private:
  void onCreate() override;
  void rejoinRoom();
};

}  // namespace app
