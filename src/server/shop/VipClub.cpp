/*
 * Lists the VIP levels and the diamond exchanges, and carries out an exchange. An unknown exchange
 * is thrown as a Refusal, while a player at the top level or short of diamonds gets an ordinary
 * reply marked Refused.
 */
#include "server/shop/VipClub.h"

#include <cmath>

namespace server {

using namespace protocol;

VipClub::VipClub(Hall& hall)
    : hall_(hall),
      levels_(hall.loadTable<VipPerks>("vip")),
      exchanges_(hall.loadTable<DiamondGoods>("exchanges")) {
  Router& router = hall.router;
  router.on<GetVipInfo>([this](const Player&) { return listLevels(); });
  router.on<GetDiamondInfo>([this](const Player&) { return GetDiamondInfo::Reply{{}, exchanges_.rows()}; });
  router.on<GetBuyDiamondInfo>(std::bind_front(&VipClub::exchange, this));
}

GetVipInfo::Reply VipClub::listLevels() const {
  GetVipInfo::Reply reply;
  for (const VipPerks& level : levels_) {
    // chipsmore is the factor as a whole percentage on top: 1.15 gives 15. Rounding is needed
    // because 1.15 - 1 falls just short of 0.15 in a double.
    reply.info.push_back({
        .vipLV = level.id,
        .chipsmultiplier = level.shopFactor,
        .chipsmore = std::round((level.shopFactor - 1) * 100),
        .bouns = static_cast<double>(level.signInBonus),
        .vipmultiplier = level.freeChipsFactor,
    });
  }
  return reply;
}

GetBuyDiamondInfo::Reply VipClub::exchange(Player& player, const IdRequest& request) const {
  const DiamondGoods* goods = exchanges_.find(request.id);
  if (!goods) throw Refusal("There is no such exchange.");
  // Checked before the debit, so a player at the top level keeps their diamonds. Level ids must be
  // consecutive, as a gap would look like the top.
  if (!levels_.find(player.vipLevel + 1)) return refuse(player, GetBuyDiamondInfo::kMaxLevel);
  // The debit must succeed before any experience is added.
  if (!player.debit(goods->diamonds)) return refuse(player, "You have too few diamonds.");
  hall_.progression.addVipExperience(player, goods->vipExp);
  return {{{}, hall_.progression.report(player)}, GetBuyDiamondInfo::State::Made};
}

// The box has panels of its own for these refusals, and shows them only after a good reply.
GetBuyDiamondInfo::Reply VipClub::refuse(Player& player, std::string_view reason) const {
  return {{{.msg = std::string(reason)}, hall_.progression.report(player)},
          GetBuyDiamondInfo::State::Refused};
}

}  // namespace server
