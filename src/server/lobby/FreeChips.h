// The free chips: a cycle of five collections, each worth more than the last, with a wait between them.
#pragma once

#include <vector>

#include "protocol/Lobby.h"
#include "server/frame/Hall.h"
#include "server/players/VipPerks.h"
#include "server/store/RecordStore.h"

namespace server {

class FreeChips {
public:
  explicit FreeChips(Hall& hall);

  /// 0 when they are ready.
  Milliseconds timeLeft(const Player& player) const;
  /// The bonus for the player's level, times the collection's number in the cycle, times the VIP factor.
  protocol::MinRewardInfo next(const Player& player) const;
  protocol::GetMinReward::Reply collect(Player& player);

private:
  struct Terms {
    Amount chips = 0;
    Amount chipsPerLevel = 0;
    int waitSeconds = 0;

    void fields(auto& field) {
      field("chips", chips);
      field("chipsPerLevel", chipsPerLevel);
      field("waitSeconds", waitSeconds);
    }
  };

  Hall& hall_;
  Terms terms_;
  VipTable vipLevels_;
  RecordStore<Milliseconds> readyAt_;
};

}  // namespace server
