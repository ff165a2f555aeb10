// Tells what the VIP levels give, and turns diamonds into VIP experience.
#pragma once

#include "protocol/Shop.h"
#include "server/frame/Hall.h"
#include "server/players/VipPerks.h"

namespace server {

class VipClub : public Feature {
public:
  explicit VipClub(Hall& hall);

private:
  protocol::GetVipInfo::Reply listLevels() const;
  protocol::GetBuyDiamondInfo::Reply exchange(Player& player, const protocol::IdRequest& request) const;
  protocol::GetBuyDiamondInfo::Reply refuse(Player& player, std::string_view reason) const;

  Hall& hall_;
  VipTable levels_;
  protocol::Table<protocol::DiamondGoods> exchanges_;
};

}  // namespace server
