/*
 * Carries a purchase through its steps: open an order, pay, have it checked, announce the outcome.
 * Every step puts the purchase in waiting_ under the name of the answer it needs, and take removes
 * it when that answer comes. Answers from the server arrive in onAnswered, those from the phone's
 * store in onStorePaid or onStoreFailed. The last step raises EvtPurchaseChecked.
 */
#include "app/views/shop/Checkout.h"

#include <algorithm>

#include "app/MyApp.h"

namespace app {
namespace {

// Stands in waiting_ where a request's name would be, since the store answers through the host and
// not by EvtHttpCB.
constexpr std::string_view kStore = "the store";
/// Other boxes copy the player from the same replies. Coming after them, the shop can clear a celebration
/// without their bringing it back.
constexpr int kAfterAllViews = 1;

struct Receipt {
  std::optional<std::string> productId;
  std::optional<std::string> purchaseToken;
  std::optional<std::string> packageName;
  std::optional<std::string> orderId;

  void fields(auto& field) {
    field("productId", productId);
    field("purchaseToken", purchaseToken);
    field("packageName", packageName);
    field("orderId", orderId);
  }
};

}  // namespace

// Boxes use the app's shared instance, so purchases begun in different boxes stand in one list.
Checkout& Checkout::of(const View& box) {
  return box.getApp().shared<Checkout>();
}

Checkout::Checkout(MyApp& app) : app_(app) {
  initAndroidCallFun();
  replies_ = app.stage().events().listen<EvtHttpCB>(kAfterAllViews,
                                                    [this](const EvtHttpCB& event) { onAnswered(event); });
}

void Checkout::initAndroidCallFun() {
  app_.host().bind(entry::kBought, [this](const std::string& answer) { onStorePaid(answer); });
  app_.host().bind(entry::kNotBought, [this](const std::string& code) { onStoreFailed(code); });
}

void Checkout::begin(const Purchase& purchase) {
  // Queued before sending, so that the answer finds its purchase however soon it comes.
  waiting_.push_back({protocol::GetBuyGoods::kName, purchase});
  app_.netData().sendGetBuyGoods(purchase.mindexBuyID);
}

void Checkout::credit(const protocol::PurchaseReply& reply) {
  // A reply without this part leaves the stored value as it was.
  if (reply.mrInfo) app_.netData().mMinRewardInfo = *reply.mrInfo;
  app_.user().copy(reply.user);
}

// A failure at any step ends the purchase; the common listener has shown the tip.
void Checkout::onAnswered(const EvtHttpCB& event) {
  // Taken out before the reply is judged, so a failed step leaves nothing behind to be matched
  // with a later answer. Replies that no purchase waits for end here.
  const std::optional<Purchase> purchase = take(event._order);
  if (!purchase) return;
  const auto reply = event.as<protocol::PurchaseReply>();
  if (!reply || !reply->ok()) return;

  if (event._order == protocol::GetBuyGoods::kName) {
    if (purchase->buyer()) onOrderOpened(*purchase, reply->info);
  } else if (event._order == protocol::PayOrder::kName) {
    if (purchase->buyer()) askForCheck(*purchase);
  } else {
    app_.stage().events().raise(EvtPurchaseChecked{*purchase, *reply});
  }
}

void Checkout::onOrderOpened(Purchase purchase, const protocol::ShopOrder& order) {
  purchase.mOrderData = order;
  // Kept with its order data already filled in, as a store answer that matches no waiting purchase
  // falls back on it.
  mLastOrder = purchase;
  if (app_.host().isPhone()) {
    waiting_.push_back({kStore, purchase});
    app_.host().payGoods(std::to_string(purchase.mindexBuyID), order.id.text);
  } else if (purchase.kind == Purchase::Kind::Offer) {
    reportPaid(purchase);
  } else {
    askForCheck(purchase);
  }
}

// Only a pack's receipt is handed to the server.
void Checkout::onStorePaid(const std::string& answer) {
  const auto receipt = protocol::fromJsonText<Receipt>(answer);
  // The product id picks the right purchase when several wait for the store. If it is missing or
  // unknown, the oldest one is taken.
  const Purchase purchase = take(kStore, receipt ? receipt->productId : std::nullopt).value_or(mLastOrder);
  if (purchase.kind == Purchase::Kind::Offer) return reportPaid(purchase);
  if (!receipt) return;
  waiting_.push_back({protocol::GetOrderByGC::kName, purchase});
  app_.netData().sendgetOrderByGC(purchase.mOrderData.id, receipt->productId, receipt->purchaseToken,
                                  receipt->packageName, receipt->orderId);
}

void Checkout::onStoreFailed(const std::string& code) {
  const Purchase purchase = take(kStore).value_or(mLastOrder);
  // The code is optional: a text that can't be read still reports the failed order.
  app_.netData().sendgetLoseState(purchase.mOrderData.id, protocol::fromJsonText<std::int64_t>(code));
}

void Checkout::reportPaid(const Purchase& purchase) {
  waiting_.push_back({protocol::PayOrder::kName, purchase});
  app_.netData().sendPayOrder(purchase.mOrderData.id);
}

void Checkout::askForCheck(const Purchase& purchase) {
  waiting_.push_back({protocol::GetOrderInfo::kName, purchase});
  app_.netData().sendGetOrderInfo(purchase.mOrderData.id);
}

std::optional<Purchase> Checkout::take(std::string_view awaited, const std::optional<std::string>& goods) {
  auto found = std::ranges::find_if(waiting_, [&](const Waiting& waiting) {
    // The goods come as text, so an index of 7 matches "7". Empty goods equal no text, which leads
    // to the search by name alone.
    return waiting.awaited == awaited && std::to_string(waiting.purchase.mindexBuyID) == goods;
  });
  // New entries go to the back, so this finds the one that has waited longest.
  if (found == waiting_.end()) found = std::ranges::find(waiting_, awaited, &Waiting::awaited);
  if (found == waiting_.end()) return std::nullopt;
  // Moved out before erase, which invalidates found.
  Purchase purchase = std::move(found->purchase);
  waiting_.erase(found);
  return purchase;
}

}  // namespace app
