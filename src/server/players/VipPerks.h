// What each VIP level gives.
#pragma once

#include "protocol/Table.h"
#include "server/players/Player.h"

namespace server {

/// A row of server/vip.
struct VipPerks {
  int id = 0;
  double shopFactor = 1;
  double freeChipsFactor = 1;
  Amount signInBonus = 0;

  /// Cut to a whole number, as the shop shows it.
  Amount boughtChips(Amount listed) const {
    return static_cast<Amount>(static_cast<double>(listed) * shopFactor);
  }

  void fields(auto& field) {
    field("id", id);
    field("shopFactor", shopFactor);
    field("freeChipsFactor", freeChipsFactor);
    field("signInBonus", signInBonus);
  }
};

using VipTable = protocol::Table<VipPerks>;

inline VipPerks perksOf(const VipTable& levels, const Player& player) {
  const VipPerks* perks = levels.find(player.vipLevel);
  return perks ? *perks : VipPerks{};
}

}  // namespace server
