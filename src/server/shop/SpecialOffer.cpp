/*
 * Takes each player through the configured offers in turn, keeping one stored run per player. A
 * run is live while its end lies in the future, so buying the offer ends it by moving that end to
 * now. The lobby starts runs, while a room only shows them and notes the day of its last call.
 */
#include "server/shop/SpecialOffer.h"

namespace server {

using namespace protocol;

SpecialOffer::SpecialOffer(Hall& hall, const VipTable& vipLevels)
    : hall_(hall),
      vipLevels_(vipLevels),
      terms_(hall.loadRecord<Terms>("offers")),
      runs_(hall.database, "offer") {}

void SpecialOffer::showInLobby(const Player& player, GetLobbyInfo::Reply& reply) {
  startNextIfRested(player);
  const auto offer = running(player);
  if (!offer) return;
  reply.gift = *offer;
  reply.giftReward = runs_.load(player.id).endsAt - hall_.now();
  reply.ispush = OfferPush::Available;
}

OfferState SpecialOffer::showInRoom(const Player& player) {
  if (!running(player)) return {};
  Run run = runs_.load(player.id);
  const Milliseconds left = run.endsAt - hall_.now();
  const Day today = dayOf(hall_.now());
  // With a last call of 10 minutes, 12 minutes left gives Available. At 8 minutes the first
  // request of the day gives OpenNow, and later ones that day give Available.
  if (left > terms_.lastCallMinutes * kMinute || run.lastCallDay >= today)
    return {left, OfferPush::Available};
  run.lastCallDay = today;
  runs_.save(player.id, run);
  return {left, OfferPush::OpenNow};
}

std::optional<GiftOffer> SpecialOffer::running(const Player& player) const {
  const Run run = runs_.load(player.id);
  if (run.endsAt <= hall_.now() || terms_.offers.empty()) return std::nullopt;
  // The turn wraps around: with 3 offers, turn 4 picks index 1. The initial turn of -1 comes with
  // an end of 0, so the check above returns first.
  GiftOffer offer = terms_.offers[static_cast<std::size_t>(run.turn) % terms_.offers.size()];
  offer.chips = perksOf(vipLevels_, player).boughtChips(offer.chips);
  return offer;
}

void SpecialOffer::endIfBought(const Player& player, std::int64_t goodsId) {
  const auto offer = running(player);
  if (!offer || offer->id != goodsId) return;
  Run run = runs_.load(player.id);
  run.endsAt = hall_.now();
  runs_.save(player.id, run);
}

// The rest also lets an open offer box see its countdown run out, and close, before the next one begins.
void SpecialOffer::startNextIfRested(const Player& player) {
  Run run = runs_.load(player.id);
  // The rest counts from the stored end, so buying an offer early also brings the next one
  // forward.
  if (hall_.now() < run.endsAt + terms_.restMinutes * kMinute) return;
  ++run.turn;
  run.endsAt = hall_.now() + terms_.runMinutes * kMinute;
  runs_.save(player.id, run);
}

}  // namespace server
