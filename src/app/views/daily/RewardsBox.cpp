/*
 * Fills a list with one row for each reward, giving its icon and its amount after an asterisk.
 */
#include "app/views/daily/RewardsBox.h"

#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app {

void RewardsBox::onCreate() {
  onButton("returnBtn", [this] { close(); });
}

void RewardsBox::setRewards(const std::vector<protocol::ItemAmount>& rewards) {
  engine::ListView& rows = list("itemsLV");
  // Clears the rows of an earlier call, which would otherwise stay above the new ones.
  rows.removeAllItems();
  for (const protocol::ItemAmount& reward : rewards) {
    const auto row = engine::Layout::buildItem("res.gres.RewardsItem", "back", rows);
    row.sprite("item").setPicture(catalog::itemIcon(getApp(), reward.id));
    row.label("num").setText("*" + ex::getMoneyStr1(reward.num));
  }
}

}  // namespace app
