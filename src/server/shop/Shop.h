// The chip shop, and every purchase from its opening to its settlement. No money is taken: a purchase counts
// as paid as soon as the client says so or asks how it stands, unless the store's failure was reported first.
#pragma once

#include <cstdint>

#include "protocol/Shop.h"
#include "server/frame/Hall.h"
#include "server/players/VipPerks.h"
#include "server/shop/SpecialOffer.h"

namespace server {

class Shop : public Feature {
public:
  explicit Shop(Hall& hall);

private:
  struct Pack {
    int id = 0;
    Amount price = 0;
    Amount chips = 0;
    Amount vipExp = 0;

    void fields(auto& field) {
      field("id", id);
      field("price", price);
      field("chips", chips);
      field("vipExp", vipExp);
    }
  };

  /// What it gives is fixed when it is opened, so an offer that ends during the payment is still honoured.
  struct Purchase {
    std::int64_t id = 0;
    std::int64_t goodsId = 0;
    Amount chips = 0;
    Amount vipExp = 0;
    protocol::OrderState state = protocol::OrderState::Open;
  };

  protocol::GetShopInfo::Reply listPacks(const Player& player) const;
  protocol::GetBuyGoods::Reply open(const Player& player, const protocol::IdRequest& request);
  protocol::ServerReply pay(Player& player, const protocol::PurchaseRequest& request);
  protocol::PurchaseReply check(Player& player, const protocol::PurchaseRequest& request);
  protocol::PurchaseReply takeReceipt(Player& player, const protocol::GetOrderByGC::Request& request);
  protocol::ServerReply abandon(const Player& player, const protocol::LoseState::Request& request);

  // These two throw a Refusal when the goods are not on sale, or the purchase is not this player's.
  Purchase quote(const Player& player, std::int64_t goodsId) const;
  Purchase purchaseOf(const Player& player, const protocol::OrderId& id) const;

  void settle(Player& player, Purchase& purchase);
  /// False, with nothing changed, when the purchase was closed before.
  bool close(Purchase& purchase, protocol::OrderState outcome);

  Hall& hall_;
  protocol::Table<Pack> packs_;
  VipTable vipLevels_;
  SpecialOffer offer_;
};

}  // namespace server
