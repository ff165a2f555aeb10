/*
 * Shows the parts of the free chips from NetData and the user's record, and sends the order that
 * collects them. While it is open, it also hears the replies to purchases, stores their new
 * figures and draws the labels again.
 */
#include "app/views/daily/CollectBox.h"

#include "app/views/common/Usage.h"
#include "app/views/shop/Figures.h"
#include "app/views/shop/ShopBox.h"
#include "engine/Nodes.h"
#include "protocol/Shop.h"

namespace app {

void CollectBox::onCreate() {
  onButton("returnBtn", [this] { collect(); });
  onClick("morechipsBtn", [this] { open<ShopBox>(); });
  updateView();
  initNet();
}

void CollectBox::updateView() {
  const protocol::MinRewardInfo& reward = netData().mMinRewardInfo;
  label("chipsbonus").setText(plainNumber(reward.chipsbonus));
  // Counts from one: 2 earlier rewards show as 3.
  label("mega").setText(std::to_string(Amount{user().minRewardTimes} + 1));
  label("vip").setText(plainNumber(reward.vip));
  label("chips").setText(std::to_string(reward.minRewardNum));
}

void CollectBox::initNet() {
  onReply<protocol::GetOrderInfo>([this](const auto& reply) {
    takePurchase(reply);
    // The purchase sound is for paid orders only, while the button sound follows every good reply.
    if (reply.info.state == protocol::OrderState::Paid) playSound("cm.mp3");
    playSound("common_button.mp3");
  });
  onReply<protocol::GetOrderByGC>([this](const auto& reply) { takePurchase(reply); });
}

void CollectBox::collect() {
  netData().sendGetMinReward();
  countUse(getApp(), "collect");
  // Closes without waiting for the reply.
  close();
}

// A purchase can raise the VIP level, and the free chips with it.
void CollectBox::takePurchase(const protocol::PurchaseReply& reply) {
  // A reply without reward figures keeps the earlier ones, but the user is updated either way.
  if (reply.mrInfo) {
    netData().mMinRewardInfo = *reply.mrInfo;
    // NetData holds this number twice, so both copies change together.
    netData().mMinRewardNum = reply.mrInfo->minRewardNum;
  }
  user().copy(reply.user);
  // Must come last, as the labels are read from the records just written.
  updateView();
}

}  // namespace app
