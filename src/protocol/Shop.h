// The orders of the chip shop, the special offer, the VIP levels and the diamond exchange.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Bodies.h"
#include "protocol/Lobby.h"

namespace protocol {

/// One chip pack.
struct ShopGoods {
  int id = 0;
  Amount price = 0;               ///< In US cents.
  double vipsale = 1;             ///< What the player's VIP level multiplies the chips by.
  std::vector<ItemAmount> goods;  ///< The chips before the multiplier, then the VIP experience.

  void fields(auto& field) {
    field("id", id);
    field("price", price);
    field("vipsale", vipsale);
    field("goods", goods);
  }
};

/// Servers name a purchase by a number or by a text, and expect it back in the same form.
struct OrderId {
  std::string text;
  std::optional<std::int64_t> number;  ///< Set when it travels as a number.

  static OrderId of(std::int64_t number) { return {std::to_string(number), number}; }

  friend bool operator==(const OrderId& a, const OrderId& b) { return a.text == b.text; }
};

template <>
struct Codec<OrderId> {
  static bool read(JsonReader json, OrderId& id) {
    auto text = json.text();
    if (!text) return false;
    id = {std::move(*text), json.isText() ? std::nullopt : json.integer()};
    // A number too long for an amount must still name the same order.
    if (id.number && std::to_string(*id.number) != id.text) id.number.reset();
    return true;
  }
  static void write(JsonWriter json, const OrderId& id) {
    if (id.number) return json.integer(*id.number);
    json.text(id.text);
  }
};

enum class OrderState : int { Open = 0, Paid = 1, Lost = 2 };

struct ShopOrder {
  OrderId id;
  OrderState state = OrderState::Open;

  void fields(auto& field) {
    field("id", id);
    field("state", state);
  }
};

struct VipLevelInfo {
  int vipLV = 0;
  double chipsmultiplier = 0;
  double chipsmore = 0;  ///< In per cent.
  double bouns = 0;
  double vipmultiplier = 0;

  void fields(auto& field) {
    field("vipLV", vipLV);
    field("chipsmultiplier", chipsmultiplier);
    field("chipsmore", chipsmore);
    field("bouns", bouns);
    field("vipmultiplier", vipmultiplier);
  }
};

/// One exchange of diamonds for VIP experience.
struct DiamondGoods {
  int id = 0;
  ItemAmount diamonds;
  Amount vipExp = 0;

  void fields(auto& field) {
    field("id", id);
    field("diamonds", diamonds);
    field("vipExp", vipExp);
  }
};

struct PurchaseRequest : SignedRequest {
  OrderId id;

  void fields(auto& field) {
    SignedRequest::fields(field);
    field("id", id);
  }
};

/// How a purchase stands, and the player after it.
struct PurchaseReply : ServerReply {
  ShopOrder info;
  std::optional<MinRewardInfo> mrInfo;
  std::optional<UserInfo> user;

  void fields(auto& field) {
    ServerReply::fields(field);
    field("info", info);
    field("mrInfo", mrInfo);
    field("user", user);
  }
};

struct GetShopInfo {
  static constexpr std::string_view kName = "getShopInfo";
  using Request = SignedRequest;
  using Reply = InfoReply<std::vector<ShopGoods>>;
};

/// Opens a purchase of a pack or of the offer.
struct GetBuyGoods {
  static constexpr std::string_view kName = "getBuyGoods";
  using Request = IdRequest;
  using Reply = InfoReply<ShopOrder>;
};

struct PayOrder {
  static constexpr std::string_view kName = "payOrder";
  using Request = PurchaseRequest;
  using Reply = ServerReply;
};

struct GetOrderInfo {
  static constexpr std::string_view kName = "getOrderInfo";
  using Request = PurchaseRequest;
  using Reply = PurchaseReply;
};

/// Hands in the store's receipt. What the receipt lacks is left out.
struct GetOrderByGC {
  static constexpr std::string_view kName = "getOrderByGC";

  struct Request : PurchaseRequest {
    std::optional<std::string> orderID;
    std::optional<std::string> productId;
    std::optional<std::string> purchaseToken;
    std::optional<std::string> packageName;

    void fields(auto& field) {
      PurchaseRequest::fields(field);
      field("orderID", orderID);
      field("productId", productId);
      field("purchaseToken", purchaseToken);
      field("packageName", packageName);
    }
  };
  using Reply = PurchaseReply;
};

/// Reports that the store took no payment.
struct LoseState {
  static constexpr std::string_view kName = "loseState";

  struct Request : PurchaseRequest {
    std::optional<std::int64_t> state;  ///< The store's failure code.

    void fields(auto& field) {
      PurchaseRequest::fields(field);
      field("state", state);
    }
  };
  using Reply = ServerReply;
};

struct GetVipInfo {
  static constexpr std::string_view kName = "getVipInfo";
  using Request = SignedRequest;
  using Reply = InfoReply<std::vector<VipLevelInfo>>;
};

struct GetDiamondInfo {
  static constexpr std::string_view kName = "getDiamondInfo";
  using Request = SignedRequest;
  using Reply = InfoReply<std::vector<DiamondGoods>>;
};

struct GetBuyDiamondInfo {
  static constexpr std::string_view kName = "getBuyDiamondInfo";
  /// The `msg` of a refusal at the highest VIP level.
  static constexpr std::string_view kMaxLevel = "MaxLv";

  /// A refusal is a good reply too. Any state but `Refused` counts as made.
  enum class State : int { Made = 1, Refused = 2 };

  using Request = IdRequest;
  struct Reply : UserReply {
    State state = State::Made;

    void fields(auto& field) {
      UserReply::fields(field);
      field("state", state);
    }
  };
};

}  // namespace protocol
