// A one-line message across the middle of the screen, which fades by itself and lets touches through.
#pragma once

#include "app/views/View.h"

namespace app {

class TipsBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.TipsBox";
  static constexpr int kZ = 1001;

  using View::View;

  Presence presence() const override { return Presence::Beside; }

  void setTips(std::string_view text);

private:
  void onCreate() override;
};

}  // namespace app
