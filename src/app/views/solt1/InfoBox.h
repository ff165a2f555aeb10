// The read-only profile of another player in a slot room.
#pragma once

#include "app/views/profile/ProfilePanel.h"

namespace app::solt1 {

class InfoBox final : public ProfilePanel {
public:
  static void openFor(View& room, const protocol::UserInfo& player) {
    takeSeatedPlayer(room, player);
    room.open<InfoBox>();
  }

  explicit InfoBox(const Origin& origin) : ProfilePanel(origin, {.scrollBar = true}) {}
};

}  // namespace app::solt1
