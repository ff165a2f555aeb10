// The counter of the free spins that are left, and the banner that announces new ones.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

class FreeSpinBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.FreeSpinBox";
  /// Asks the owner to play the free spins.
  static constexpr std::string_view kStart = "onBoxState";

  using View::View;

  Presence presence() const override { return Presence::Beside; }

  /// Shows the room's count, and ends the free-spin mode when that is 0.
  void refreshFreeSpin();
  /// Counts off the spin that has just started, ahead of the room's reply.
  void refreshFreeSpinSub();
  void refreshFreeLayout(int spinsWon);

private:
  void onCreate() override;
  void endBanner();
  void showCount(int count);

  int count_ = 1;
};

}  // namespace app::solt1
