// Auto spin's switch: autoBtn stands in the place of spinBtn while it is on.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

class AutoSwitch {
public:
  explicit AutoSwitch(View& screen)
      : spinBtn_(screen.widget("spinBtn")), autoBtn_(screen.widget("autoBtn")) {}

  bool isOn() const { return mAuto; }
  void set(bool on) {
    mAuto = on;
    autoBtn_.setVisible(on);
    spinBtn_.setVisible(!on);
  }
  /// Switches off, and cancels every spin that was to start by itself.
  void notAuto() {
    autoBtn_.stopAllActions();
    set(false);
  }
  /// The node on which the timers of such spins run.
  engine::Node& timers() const { return autoBtn_; }

private:
  engine::Node& spinBtn_;
  engine::Node& autoBtn_;
  bool mAuto = false;
};

}  // namespace app::solt1
