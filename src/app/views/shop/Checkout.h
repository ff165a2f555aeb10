// Takes each purchase from the order, through the store's payment, to the server's check. Replies and the
// store's answers name no sender, and a payment may outlast the box that began it, so one object for the
// whole run keeps track of which purchase waits for what.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/View.h"
#include "protocol/Shop.h"

namespace app {

struct Purchase {
  enum class Kind { Pack, Offer };

  Kind kind = Kind::Pack;
  int mindexBuyID = 0;       ///< The goods id.
  Amount mindexBuyGood = 0;  ///< The price, in US cents.
  engine::Handle<View> box;
  protocol::ShopOrder mOrderData;  ///< As the server opened it.

  /// The box that began it, for as long as that is on stage.
  View* buyer() const { return box && box->isOnStage() ? box.get() : nullptr; }
};

/// The server has said how a purchase stands.
struct EvtPurchaseChecked {
  const Purchase& purchase;
  const protocol::PurchaseReply& reply;

  bool isPaid() const { return reply.info.state == protocol::OrderState::Paid; }
};

class Checkout {
public:
  /// The application's checkout, which answers the store from then on.
  static Checkout& of(const View& box);

  explicit Checkout(MyApp& app);

  void begin(const Purchase& purchase);
  /// Takes the player and the free chips as the purchase left them.
  void credit(const protocol::PurchaseReply& reply);

private:
  struct Waiting {
    std::string_view awaited;  ///< An order's name, or the store.
    Purchase purchase;
  };

  void initAndroidCallFun();
  void onAnswered(const EvtHttpCB& event);
  void onOrderOpened(Purchase purchase, const protocol::ShopOrder& order);
  void onStorePaid(const std::string& answer);
  void onStoreFailed(const std::string& code);
  void reportPaid(const Purchase& purchase);
  void askForCheck(const Purchase& purchase);

  /// Ends the wait of the oldest purchase that awaits this, or of the oldest for those goods if there is one.
  std::optional<Purchase> take(std::string_view awaited, const std::optional<std::string>& goods = {});

  MyApp& app_;
  std::vector<Waiting> waiting_;
  /// What a store's answer is taken to mean when no purchase waits for one.
  Purchase mLastOrder;
  engine::Subscription replies_;
};

}  // namespace app
