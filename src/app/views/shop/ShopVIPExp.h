// The exchange of diamonds for VIP experience. The server decides everything; the box checks nothing itself.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Shop.h"

namespace app {

class ShopVIPExp final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.ShopVIPExp";
  static constexpr std::string_view kClosed = "ShopVIPExpClose";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void updateDiamonds();
  void addRow(const protocol::DiamondGoods& exchange);
  void onExchanged(const protocol::GetBuyDiamondInfo::Reply& reply);
  void updateView();
  void leaveForShop();

  std::vector<protocol::DiamondGoods> mDiamondsData;
  // What the two labels show, or are counting to.
  Amount mSrcChips = 0;
  Amount mDiamond = 0;
};

}  // namespace app
