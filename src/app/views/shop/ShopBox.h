// The chip shop: up to six packs, the player's chips and VIP progress, and the door to the VIP levels.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "app/views/shop/Checkout.h"

namespace app {

class ShopBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.ShopBox";
  static constexpr std::string_view kClosed = "ShopBoxClose";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void updateGoods();
  void updateView();
  void showVipProgress();
  void showPack(std::size_t cell, const protocol::ShopGoods& pack);
  void onChecked(const EvtPurchaseChecked& check);
  void countPurchase(const Purchase& purchase);

  Checkout& checkout_ = Checkout::of(*this);
  std::vector<protocol::ShopGoods> mGoodsData;
  Amount mSrcChips = 0;  ///< What the chips label shows, or is counting to.
};

}  // namespace app
