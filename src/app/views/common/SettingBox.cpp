#include "app/views/common/SettingBox.h"

#include "app/MyApp.h"
#include "engine/widgets/Sprite.h"

namespace app {

void SettingBox::onCreate() {
  onClick("closeBtn", [this] { close(); });
  onClick("soundSwitch", [this] {
    getApp().toggleSound();
    showSwitch();
  });
  showSwitch();
}

void SettingBox::showSwitch() {
  sprite("soundSwitch").setPicture(audio().isMusicOpen() ? "setting_on.png" : "setting_off.png");
}

}  // namespace app
