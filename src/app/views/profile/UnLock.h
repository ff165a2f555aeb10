// Pages through the games that the last level-up unlocked. Its buttons are silent.
#pragma once

#include "app/views/View.h"

namespace app {

class UnLock final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.UnLock";
  static constexpr std::string_view kClosed = "UnLockClose";

  using View::View;

private:
  void onCreate() override;
  void updateInfo();
  void showArrows();
};

}  // namespace app
