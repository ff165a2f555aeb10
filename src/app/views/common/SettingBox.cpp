#include "app/views/common/SettingBox.h"

#include "app/MyApp.h"
#include "engine/widgets/Sprite.h"

namespace app {

void SettingBox::onCreate() {
  onClick("closeBtn", [this] { close(); });
  onClick("soundSwitch", [this] {
    getApp().toggleSound();
    // Switching on takes up the last tune again, which is not this room's.
    audio().stopMusic();
    showSwitch();
  });
  showSwitch();
}

void SettingBox::showSwitch() {
  sprite("soundSwitch").setPicture(audio().isMusicOpen() ? "setting_on.png" : "setting_off.png");
}

}  // namespace app
