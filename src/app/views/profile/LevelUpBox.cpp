/*
 * Turns the rewards waiting in the user's record into a box that shows the first of them, once.
 * openIfDue is the way in: it checks, opens the box and then empties the list, which makes the
 * level-up no longer due. The share tick is kept in the device's store, so it outlasts the box.
 */
#include "app/views/profile/LevelUpBox.h"

#include "app/MyApp.h"
#include "app/views/common/Catalog.h"
#include "app/views/shop/Figures.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::string_view kShareSwitch = "lvshare";

}  // namespace

bool LevelUpBox::isDue(const View& owner, int tag) {
  // Without a tag there is nothing to look for, so an open box does not hold back the next one.
  return !owner.user().lvUpRewards.empty() && (tag == engine::kNoTag || !owner.childByTag(tag));
}

void LevelUpBox::openIfDue(View& owner, int z, int tag) {
  if (!isDue(owner, tag)) return;
  owner.open<LevelUpBox>(z, tag);
  // Cleared only after opening, since updateView reads the first reward from this same list.
  owner.user().lvUpRewards.clear();
}

void LevelUpBox::onCreate() {
  playSound("VIPLVup.mp3");
  mTouch = getApp().ports().store.getBool(kShareSwitch, true);
  node("share").setVisible(mTouch);
  onButton("shareBtn", [this] { toggleShare(); });
  onButton("returnBtn", [this] { shareAndClose(); });
  updateView();
  playClip("backAction", Play::Once);
}

void LevelUpBox::updateView() {
  const User& player = user();
  label("lvTxt").setText(std::to_string(player.lv));
  const std::string reward = std::to_string(amountAt(player.lvUpRewards, 0));
  // Without an unlocked game the reward has the one-item layout; otherwise the two-item layout
  // adds the emblem of the first game.
  if (player.lock.empty()) {
    node("lvitem1").show();
    label("itemNum1").setText(reward);
  } else {
    node("lvitem2").show();
    label("itemNum2").setText(reward);
    sprite("item3").setPicture(catalog::gameEmblem(getApp(), player.lock.front()));
  }
}

void LevelUpBox::toggleShare() {
  mTouch = !mTouch;
  getApp().ports().store.setBool(kShareSwitch, mTouch);
  node("share").setVisible(mTouch);
}

void LevelUpBox::shareAndClose() {
  if (mTouch) host().faceBookInfo();
  close({kClosed});
}

}  // namespace app
