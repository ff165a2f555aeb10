// The sound switch, for a room without music, whose menu has no switch of its own.
#pragma once

#include "app/views/View.h"

namespace app {

class SettingBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.SettingBox";

  using View::View;

private:
  void onCreate() override;
  void showSwitch();
};

}  // namespace app
