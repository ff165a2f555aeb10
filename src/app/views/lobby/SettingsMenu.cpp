/*
 * Wires the gear menu's buttons on construction and switches between the menu's rows and its
 * contact card by showing and hiding nodes. It keeps no flag for being open, but reads that from
 * menuBack itself. The screen and the SocialLink are held by reference and must outlive it;
 * MainScene sees to the latter by declaring socialLink_ before menu_.
 */
#include "app/views/lobby/SettingsMenu.h"

#include "app/MyApp.h"
#include "app/views/common/FaceBookLogOut.h"
#include "app/views/common/SoundKnob.h"
#include "app/views/lobby/SocialLink.h"
#include "app/views/social/FaceBook.h"

namespace app::lobby {
namespace {

constexpr SoundKnob kSoundKnob{.on = {173, 225}, .off = {143, 225}, .lowestZ = 1};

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
  // Each toggle goes back to the rows, so a contact card left open does not return with the next
  // opening.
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
  kSoundKnob.update(screen_);
}

void SettingsMenu::onAccountRow() {
  // Without a link, the row starts the host's sign-in and leaves the menu open; with one, it leads
  // to the log-out box.
  if (!socialLink_.isLinked()) return screen_.host().LoginFaceBooK();
  close();
  screen_.open<FaceBookLogOut>();
}

}  // namespace app::lobby
