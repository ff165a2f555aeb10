#include "app/views/lobby/SettingsMenu.h"

#include "app/MyApp.h"
#include "app/views/common/FaceBookLogOut.h"
#include "app/views/lobby/SocialLink.h"
#include "app/views/social/FaceBook.h"

namespace app::lobby {
namespace {

constexpr engine::Vec2 kKnobOn{173, 225};
constexpr engine::Vec2 kKnobOff{143, 225};
constexpr int kLowerTrackZ = 1;
constexpr int kUpperTrackZ = 2;
constexpr int kKnobZ = 3;

}  // namespace

SettingsMenu::SettingsMenu(View& screen, const SocialLink& socialLink)
    : screen_(screen), socialLink_(socialLink) {
  screen.onButton("setingBtn", [this] { toggle(); });
  screen.onButton("menuBack", [this] { close(); });
  screen.onButton("exitBtn", [this] { screen_.getApp().end(); });
  screen.onClick("soundsBtn", [this] { toggleSound(); });
  screen.onButton("contactusBtn", [this] { showContact(true); });
  screen.onButton("fbloginBtn", [this] { onAccountRow(); });
  screen.onButton("FaceBookFSBtn", [this] {
    screen_.open<FaceBook>();
    close();
  });
}

void SettingsMenu::toggle() {
  updateSound();
  engine::Node& menu = screen_.node("menuBack");
  menu.setVisible(!menu.isVisible());
  showContact(false);
}

void SettingsMenu::close() {
  screen_.node("menuBack").hide();
}

void SettingsMenu::showContact(bool shown) {
  screen_.node("menusp").setVisible(!shown);
  screen_.node("contactimg").setVisible(shown);
}

// The click comes last, so it is heard only when the sound has just been switched on.
void SettingsMenu::toggleSound() {
  screen_.getApp().toggleSound();
  updateSound();
  screen_.playSound("common_sound.mp3");
}

void SettingsMenu::updateSound() {
  screen_.getApp().applySoundSwitches();
  const bool on = screen_.audio().isMusicOpen();
  screen_.node("soud_green").setZ(on ? kUpperTrackZ : kLowerTrackZ);
  screen_.node("soud_red").setZ(on ? kLowerTrackZ : kUpperTrackZ);
  engine::Node& knob = screen_.node("soud_boll");
  knob.setZ(kKnobZ);
  knob.setPosition(on ? kKnobOn : kKnobOff);
}

void SettingsMenu::onAccountRow() {
  if (!socialLink_.isLinked()) return screen_.host().LoginFaceBooK();
  close();
  screen_.open<FaceBookLogOut>();
}

}  // namespace app::lobby
