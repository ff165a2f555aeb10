/*
 * Lists the server's diamond exchanges and sends the chosen one. The rows are rebuilt from each
 * GetDiamondInfo reply, and a row's button sends nothing but its id. The answer carries the player
 * record, which is copied before the two labels count to their new amounts. A refusal then opens
 * one of two notices, which the buttons wired in onCreate hide again.
 */
#include "app/views/shop/ShopVIPExp.h"

#include "app/gex/ex.h"
#include "app/views/NetData.h"
#include "app/views/common/Catalog.h"
#include "app/views/shop/Figures.h"
#include "app/views/shop/ShopBox.h"
#include "engine/Nodes.h"

namespace app {

using protocol::GetBuyDiamondInfo;

void ShopVIPExp::onCreate() {
  onButton("returnBtn", [this] { close({kClosed}); });
  onButton("okBtn1", [this] { node("maxlv").hide(); });
  for (const char* name : {"okBtn", "closeBtn"}) onButton(name, [this] { node("cueBack").hide(); });
  onButton("getchipsBtn", [this] { leaveForShop(); });

  // Both amounts are stored as well as shown, because updateView counts on from them.
  mSrcChips = user().chips;
  mDiamond = user().diamond;
  label("chipsTxt").setText(ex::getMoneyStr1(mSrcChips));
  label("diamondTxt").setText(ex::getMoneyStr1(mDiamond));
  initNet();
}

void ShopVIPExp::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendGetDiamondInfo(); });
}

void ShopVIPExp::initNet() {
  onReply<protocol::GetDiamondInfo>([this](const auto& reply) {
    mDiamondsData = reply.info;
    updateDiamonds();
  });
  onReply<GetBuyDiamondInfo>([this](const auto& reply) { onExchanged(reply); });
}

void ShopVIPExp::updateDiamonds() {
  // The list is emptied first, so a repeated reply does not double the rows.
  list("goodsLV").removeAllItems();
  for (const protocol::DiamondGoods& exchange : mDiamondsData) addRow(exchange);
}

void ShopVIPExp::addRow(const protocol::DiamondGoods& exchange) {
  engine::ListView& rows = list("goodsLV");
  const auto row = engine::Layout::buildItem("res.gres.ShopVIPExpItem", "back", rows);
  // The new row is already counted here, so the count is 1 for the first row alone and just that
  // row shows the bands.
  for (const char* band : {"back1", "back2", "back3"}) row.node(band).setVisible(rows.itemCount() == 1);
  // The id is copied into the handler, because the exchange refers to an element of mDiamondsData,
  // which a later reply replaces.
  row.widget("buyBtn").onClick([this, id = exchange.id] {
    playSound("common_button.mp3");
    netData().sendgetBuyDiamondInfo(id);
  });
  row.sprite("diamondsitem").setPicture(catalog::itemIcon(getApp(), exchange.diamonds.id));
  row.label("damonds").setText(ex::getMoneyStr1(exchange.diamonds.num));
  row.label("per").setText("+" + std::to_string(exchange.vipExp));
}

void ShopVIPExp::onExchanged(const GetBuyDiamondInfo::Reply& reply) {
  // The record is taken even from a refusal, so the labels follow the server's figures in either
  // case.
  user().copy(reply.user);
  updateView();
  if (reply.state != GetBuyDiamondInfo::State::Refused) return playSound("hq.mp3");
  // The message tells a player at the highest level from the other refusals, which all share the
  // cueBack notice.
  node(reply.msg == GetBuyDiamondInfo::kMaxLevel ? "maxlv" : "cueBack").show();
}

void ShopVIPExp::updateView() {
  countUp(label("chipsTxt"), mSrcChips, user().chips);
  countUp(label("diamondTxt"), mDiamond, user().diamond);
}

// The shop takes this box's place but not its owner, so no screen hears of either closing.
void ShopVIPExp::leaveForShop() {
  node("cueBack").hide();
  // The shop is added before close(), while this box still has a parent to add it to.
  parent()->addChild(createBox<ShopBox>(), kBoxZ);
  close();
}

}  // namespace app
