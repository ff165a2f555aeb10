// The menu under the lobby's gear: quitting, sound, the contact card and the social account.
#pragma once

#include "app/views/View.h"

namespace app::lobby {

class SocialLink;

class SettingsMenu {
public:
  SettingsMenu(View& screen, const SocialLink& socialLink);

private:
  void toggle();
  void close();
  void showContact(bool shown);
  void toggleSound();
  void updateSound();
  void onAccountRow();

  View& screen_;
  const SocialLink& socialLink_;
};

}  // namespace app::lobby
