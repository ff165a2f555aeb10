/*
 * Shows the offer held in the shared net data and sells it through the checkout. The offer's
 * giftType picks the card, and its number ends the names of the nodes that are filled and wired. A
 * press on the buy button only starts the purchase; the result comes back later as
 * EvtPurchaseChecked, which credits the player and closes the box. Until then each frame redraws
 * the time left and closes the box when it is up.
 */
#include "app/views/shop/GiftsInfo.h"

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/shop/Figures.h"
#include "app/views/shop/ShopBox.h"
#include "engine/Nodes.h"

namespace app {

using protocol::OfferPush;

// The tag given here is the one openIfPushed searches for, which keeps a room from stacking a
// second offer on the first.
void GiftsInfo::openIfOffered(View& owner) {
  if (owner.netData().mIsPush != OfferPush::None) owner.open<GiftsInfo>(kBoxZ, kTag);
}

void GiftsInfo::openIfPushed(View& room) {
  if (room.netData().mIsPush == OfferPush::OpenNow && !room.childByTag(kTag)) openIfOffered(room);
}

void GiftsInfo::onCreate() {
  const protocol::GiftOffer& offer = netData().mGiftsInfo;
  // The cast accepts any number, so the card is checked before onCard builds a node name from it.
  card_ = static_cast<Card>(offer.giftType);
  if (card_ != Card::Discount && card_ != Card::MoreChips) {
    // No lobby poll has described an offer yet, or there is no card to show it on.
    after(0, [this] { close(); });
    // Nothing below runs without a card, so no button, frame callback or listener is set up for
    // it.
    return;
  }

  showOffer(offer);
  mindexBuyGifts = offer.id;
  onButton(onCard("giftsBtn"), [this] { buy(); });
  onButton(onCard("closeGiftsBtn"), [this] { close(); });
  everyFrame([this](double) { countDown(); });
  listen<EvtPurchaseChecked>([this](const EvtPurchaseChecked& check) { onChecked(check); });
}

// The first card's button has the dollar sign painted on it, and the second card the per cent sign.
void GiftsInfo::showOffer(const protocol::GiftOffer& offer) {
  node(onCard("gifts")).show();
  label(onCard("vipExp")).setText(fmt::format("+ {}", offer.vipExp));
  label(onCard("chips")).setText(ex::getMoneyStr1(offer.chips));
  label(onCard("giftReward")).setText(ex::getTimeStr1(netData().mPushTime));
  if (card_ == Card::Discount) {
    label("price1").setText(priceText(offer.price));
    label("percent1").setText(fmt::format("{}%", offer.percent));
    label("nowprice1").setText(dollars(offer.nowPrice));
  } else {
    label("percent2").setText(std::to_string(offer.percent));
    label("nowprice2").setText(priceText(offer.nowPrice));
  }
}

// The screen beneath runs the clock.
void GiftsInfo::countDown() {
  label(onCard("giftReward")).setText(ex::getTimeStr1(netData().mPushTime));
  if (netData().mPushTime <= 0) close();
}

void GiftsInfo::buy() {
  // The price is left at 0 here; the counting in onChecked uses the goods id and a count, not a
  // sum.
  checkout_.begin({.kind = Purchase::Kind::Offer, .mindexBuyID = mindexBuyGifts, .box = *this});
}

void GiftsInfo::onChecked(const EvtPurchaseChecked& check) {
  // buyer() gives null once the box that began the purchase is off stage, so such a check stops
  // here, as does one that belongs to another box.
  if (check.purchase.buyer() != this) return;
  // The reply is credited whether or not the order is paid; the payment decides just the counting
  // below.
  checkout_.credit(check.reply);
  if (check.isPaid()) {
    const auto count = config().raiseCounter("Gift");
    host().setFlurryMsg("Gift", fmt::format("{}-{}", mindexBuyGifts, count));
  }
  close({ShopBox::kClosed});
}

std::string GiftsInfo::onCard(std::string_view name) const {
  // With Card::MoreChips, "chips" becomes "chips2".
  return fmt::format("{}{}", name, static_cast<int>(card_));
}

}  // namespace app
