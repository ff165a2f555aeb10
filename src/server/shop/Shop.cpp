/*
 * Serves the shop's requests and carries each purchase from an open row to a closed one. open()
 * stores what the goods will give, and later requests load that row by its id and player. pay(),
 * check() and takeReceipt() all settle through the same path, while abandon() only closes. A
 * purchase can leave the Open state once, and goods are credited only on that step to Paid, so
 * repeated requests do not credit again.
 */
#include "server/shop/Shop.h"

#include "server/store/Schema.h"

namespace server {

using namespace protocol;

// SpecialOffer keeps a reference to vipLevels_, and the handlers hold pointers to this object and
// to offer_, so the shop must stay at one address for as long as they can be called.
Shop::Shop(Hall& hall)
    : hall_(hall),
      packs_(hall.loadTable<Pack>("packs")),
      vipLevels_(hall.loadTable<VipPerks>("vip")),
      offer_(hall, vipLevels_) {
  hall.database.execute(schema::kPurchases);

  Router& router = hall.router;
  router.on<GetShopInfo>(std::bind_front(&Shop::listPacks, this));
  router.on<GetBuyGoods>(std::bind_front(&Shop::open, this));
  router.on<PayOrder>(std::bind_front(&Shop::pay, this));
  router.on<GetOrderInfo>(std::bind_front(&Shop::check, this));
  router.on<GetOrderByGC>(std::bind_front(&Shop::takeReceipt, this));
  router.on<LoseState>(std::bind_front(&Shop::abandon, this));
  hall.events.lobbyPolled.listen(std::bind_front(&SpecialOffer::showInLobby, &offer_));
  hall.services.offerForRoom = std::bind_front(&SpecialOffer::showInRoom, &offer_);
}

GetShopInfo::Reply Shop::listPacks(const Player& player) const {
  const double factor = perksOf(vipLevels_, player).shopFactor;
  GetShopInfo::Reply reply;
  for (const Pack& pack : packs_) {
    // The pack's chips go out without the VIP perks, with the factor beside them. The amount that
    // will be credited is worked out in quote().
    reply.info.push_back(
        {pack.id, pack.price, factor, {{kChipsItem, pack.chips}, {kVipExpItem, pack.vipExp}}});
  }
  return reply;
}

GetBuyGoods::Reply Shop::open(const Player& player, const IdRequest& request) {
  const Purchase purchase = quote(player, request.id);
  // The id is left to the database, and insert() returns it. The values must keep the order of the
  // table's columns.
  const std::int64_t id =
      hall_.database.insert("INSERT INTO purchases VALUES (NULL, ?, ?, ?, ?, ?)", player.id, purchase.goodsId,
                            purchase.chips, purchase.vipExp, static_cast<int>(purchase.state));
  return {{}, {OrderId::of(id), purchase.state}};
}

ServerReply Shop::pay(Player& player, const PurchaseRequest& request) {
  Purchase purchase = purchaseOf(player, request.id);
  settle(player, purchase);
  // settle() leaves a closed purchase as it is, so paying twice succeeds without a second credit,
  // while a purchase that was lost is refused.
  if (purchase.state != OrderState::Paid) throw Refusal("This purchase was cancelled.");
  return {};
}

// Where there is no store, the shop asks this straight after opening a purchase, and sends nothing else.
PurchaseReply Shop::check(Player& player, const PurchaseRequest& request) {
  // Unlike pay(), this does not refuse a lost purchase: the state in the reply tells the client.
  Purchase purchase = purchaseOf(player, request.id);
  settle(player, purchase);
  return {{},
          {OrderId::of(purchase.id), purchase.state},
          hall_.services.nextFreeChips(player),
          hall_.progression.report(player)};
}

PurchaseReply Shop::takeReceipt(Player& player, const GetOrderByGC::Request& request) {
  const Purchase purchase = purchaseOf(player, request.id);
  // The goods' number is compared as text, so goods 12 must arrive as "12". A missing token counts
  // as an empty one.
  if (request.productId != std::to_string(purchase.goodsId) || request.purchaseToken.value_or("").empty()) {
    throw Refusal("The store's receipt is not for this purchase.");
  }
  return check(player, request);
}

ServerReply Shop::abandon(const Player& player, const LoseState::Request& request) {
  Purchase purchase = purchaseOf(player, request.id);
  // The result is ignored on purpose of the flow: a purchase that is already paid stays paid, and
  // the client still gets a good reply.
  close(purchase, OrderState::Lost);
  return {};
}

Shop::Purchase Shop::quote(const Player& player, std::int64_t goodsId) const {
  // Packs are looked up first, so a pack would hide an offer with the same id.
  if (const Pack* pack = packs_.find(goodsId)) {
    const Amount chips = perksOf(vipLevels_, player).boughtChips(pack->chips);
    return {.goodsId = goodsId, .chips = chips, .vipExp = pack->vipExp};
  }
  const auto offer = offer_.running(player);
  if (!offer || offer->id != goodsId) throw Refusal("This is no longer on sale.");
  // running() has already applied the player's perks to these chips, so applying them here would
  // count them twice.
  return {.goodsId = goodsId, .chips = offer->chips, .vipExp = offer->vipExp};
}

Shop::Purchase Shop::purchaseOf(const Player& player, const OrderId& id) const {
  // The columns are read by position below. Matching the player as well makes another player's
  // purchase look like one that does not exist.
  const auto row =
      hall_.database.row("SELECT id, goods, chips, vip_exp, state FROM purchases WHERE id = ? AND player = ?",
                         id.text, player.id);
  if (!row) throw Refusal("There is no such purchase.");
  return {row->integer(0), row->integer(1), row->integer(2), row->integer(3),
          static_cast<OrderState>(row->integer(4))};
}

void Shop::settle(Player& player, Purchase& purchase) {
  // Closing comes first and acts as the gate for everything below.
  if (!close(purchase, OrderState::Paid)) return;
  player.creditChips(purchase.chips);
  hall_.progression.addVipExperience(player, purchase.vipExp);
  offer_.endIfBought(player, purchase.goodsId);
  hall_.events.purchasePaid.raise(player);
}

bool Shop::close(Purchase& purchase, OrderState outcome) {
  // Tests the state loaded by purchaseOf(), then updates both that copy and the row, so callers
  // can reply from the copy.
  if (purchase.state != OrderState::Open) return false;
  purchase.state = outcome;
  hall_.database.run("UPDATE purchases SET state = ? WHERE id = ?", static_cast<int>(outcome), purchase.id);
  return true;
}

}  // namespace server
