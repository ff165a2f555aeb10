// The read-only profile of another player at a roulette table. It lists every game, and its top strip shows
// the viewer's VIP level.
#pragma once

#include "app/views/profile/ProfilePanel.h"

namespace app::roulette {

class InfoBox final : public ProfilePanel {
public:
  static void openFor(View& room, const protocol::UserInfo& player) {
    takeSeatedPlayer(room, player);
    room.open<InfoBox>();
  }

  explicit InfoBox(const Origin& origin)
      : ProfilePanel(origin,
                     {.strip = Style::Strip::VipLevel, .games = Statistics::Games::All, .scrollBar = true}) {}
};

}  // namespace app::roulette
