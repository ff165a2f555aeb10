// The special offer: one of two cards, which counts down until the offer is bought or its time is up.
#pragma once

#include "app/views/View.h"
#include "app/views/shop/Checkout.h"

namespace app {

class GiftsInfo final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.GiftsInfo";
  static constexpr int kTag = 10055;

  /// What every offer button does: nothing while the server has switched the offer off.
  static void openIfOffered(View& owner);
  /// What a game room does after a poll: opens the offer if the server urges it and the room has none open.
  static void openIfPushed(View& room);

  using View::View;

private:
  enum class Card { Discount = 1, MoreChips = 2 };

  void onCreate() override;
  void showOffer(const protocol::GiftOffer& offer);
  void countDown();
  void buy();
  void onChecked(const EvtPurchaseChecked& check);
  /// The name that a node has on the card that is shown.
  std::string onCard(std::string_view name) const;

  Checkout& checkout_ = Checkout::of(*this);
  Card card_ = Card::Discount;
  int mindexBuyGifts = 0;  ///< The goods id of the offer on the card, whatever later polls bring.
};

}  // namespace app
