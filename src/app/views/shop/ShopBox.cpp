/*
 * Lists the packs on sale, starts their purchases and shows what a purchase changed. The cells are
 * drawn first from an empty list and again with each GetShopInfo reply, which replaces mGoodsData.
 * A press on a cell hands a Purchase to the checkout, and the outcome arrives later as
 * EvtPurchaseChecked. That check is credited to the player first, and then the labels, bars and
 * follow-up boxes are brought up to date from the player record.
 */
#include "app/views/shop/ShopBox.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/TaskInfoFinish.h"
#include "app/views/shop/Figures.h"
#include "app/views/shop/VIPInfo.h"
#include "app/views/shop/VIPLevelUp.h"
#include "engine/Nodes.h"

namespace app {
namespace {

// The layout's nodes are looked up as cell1 to cell6, so a seventh pack in the reply is not shown.
constexpr std::size_t kCells = 6;
constexpr int kHighestVipLevel = 5;

std::int64_t nextVipLevel(std::int64_t level) {
  // Level 4 gives 5, and 5 stays 5 because there is nothing above it to name.
  return level == kHighestVipLevel ? level : level + 1;
}

Amount multiplied(Amount chips, double factor) {
  const double product = static_cast<double>(chips) * factor;
  // The clamp comes before the cast, since converting a double that does not fit the integer type
  // is undefined. The cast drops any fraction: 1001 chips at 1.5 make 1501.5 and show as 1501.
  return static_cast<Amount>(std::clamp<double>(product, 0, protocol::kLargestNumber));
}

}  // namespace

void ShopBox::onCreate() {
  onButton("returnBtn", [this] { close({kClosed}); });
  onButton("vipInfoBtn", [this] { open<VIPInfo>(); });
  // This is the starting point of the first count in updateView, so it has to match the text set
  // on the next line.
  mSrcChips = user().chips;
  label("chipsTxt").setText(ex::getMoneyStr1(mSrcChips));
  // With no goods yet this hides all the cells, and fills in the VIP figures without waiting for
  // the server.
  updateGoods();
  initNet();
}

void ShopBox::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendGetShopInfo(); });
}

void ShopBox::initNet() {
  onReply<protocol::GetShopInfo>([this](const auto& reply) {
    mGoodsData = reply.info;
    updateGoods();
  });
  listen<EvtPurchaseChecked>([this](const EvtPurchaseChecked& check) { onChecked(check); });
}

void ShopBox::updateGoods() {
  showVipProgress();
  // Cells are numbered from 1 and goods from 0, so cell 1 takes mGoodsData[0].
  for (std::size_t cell = 1; cell <= kCells; ++cell) {
    const bool filled = cell <= mGoodsData.size();
    node(fmt::format("cell{}", cell)).setVisible(filled);
    if (filled) showPack(cell, mGoodsData[cell - 1]);
  }
}

void ShopBox::showPack(std::size_t cell, const protocol::ShopGoods& pack) {
  const auto write = [&](std::string_view name, const std::string& text) {
    label(fmt::format("{}{}", name, cell)).setText(text);
  };
  // The first item of a pack is read as its chips and the second goes to the vipsale label. A list
  // that is too short shows 0.
  const Amount chips = amountAt(pack.goods, 0);
  write("price_value", ex::getMoneyStr1(chips));
  write("sale", plainNumber(pack.vipsale));
  write("goods", ex::getMoneyStr1(multiplied(chips, pack.vipsale)));
  write("vipsale", std::to_string(amountAt(pack.goods, 1)));
  write("price", priceText(pack.price));

  const Purchase purchase{
      .kind = Purchase::Kind::Pack, .mindexBuyID = pack.id, .mindexBuyGood = pack.price, .box = *this};
  // The purchase is captured by value, so the press does not depend on mGoodsData, which the next
  // reply replaces.
  onButton(fmt::format("cell{}", cell), [this, purchase] { checkout_.begin(purchase); });
}

void ShopBox::showVipProgress() {
  const User& player = user();
  showVipExperience(bar("expBar"), player);
  showVipExperience(bar("vipbar"), player);
  label("vipbar_exp").setText(std::to_string(missingVipExperience(player)));
  label("vipbar_lv").setText(std::to_string(nextVipLevel(player.vipLv)));
  for (const char* name : {"viplv", "viplvinfo"}) label(name).setText(std::to_string(player.vipLv));
  label("expText").setText(progressText(player.vipExp, player.vipExpMax));

  // A full bar swaps the figures for the expSp pictures; the two groups are never visible
  // together.
  const bool full = isVipBarFull(player);
  for (const char* name : {"expSp", "expSp1"}) node(name).setVisible(full);
  for (const char* name : {"vipexpLayout", "expText"}) node(name).setVisible(!full);
}

void ShopBox::onChecked(const EvtPurchaseChecked& check) {
  // A pack whose own shop was closed during the payment is taken over by this one.
  const View* buyer = check.purchase.buyer();
  if (check.purchase.kind != Purchase::Kind::Pack || (buyer && buyer != this)) return;

  // Crediting has to come before updateView, which reads the new chips and VIP figures from the
  // player record.
  checkout_.credit(check.reply);
  updateView();
  if (check.isPaid()) {
    playSound("cm.mp3");
    netData().sendGetShopInfo();
    countPurchase(check.purchase);
  }
  playSound("common_button.mp3");
}

void ShopBox::updateView() {
  countUp(label("chipsTxt"), mSrcChips, user().chips);
  showVipProgress();
  VIPLevelUp::openIfDue(*this);
  TaskInfoFinish::openIfDue(*this);
}

void ShopBox::countPurchase(const Purchase& purchase) {
  const auto count = config().raiseCounter(fmt::format("giftid{}", purchase.mindexBuyID));
  const auto spent =
      config().raiseCounter(fmt::format("gift{}", purchase.mindexBuyID), purchase.mindexBuyGood);
  // A sum of 998 cents and a count of 2 are reported as "$9.98-2". Both counters are kept per pack
  // id.
  host().setFlurryMsg("Goods", fmt::format("{}-{}", priceText(spent), count));
}

}  // namespace app
