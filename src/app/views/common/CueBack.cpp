/*
 * Closes either without a result or with kWantsShop, which tells the opener that the player chose
 * the shop.
 */
#include "app/views/common/CueBack.h"

#include "engine/Nodes.h"

namespace app {

void CueBack::onCreate() {
  for (const auto* name : {"okBtn", "closeBtn"}) onButton(name, [this] { close(); });
  onButton("getcueBtn", [this] { close({kWantsShop}); });
}

void CueBack::showFlag(protocol::Flag flag) {
  const auto showPictures = [this](std::string_view message, std::string_view action) {
    sprite("cueInfo").setPicture(message);
    button("getcueBtn").setPicture(action);
  };
  // Any other flag leaves both pictures as the layout has them.
  if (flag == protocol::Flag::LevelTooLow) showPictures("cue_item_1002.png", "cue_item_1004.png");
  if (flag == protocol::Flag::CannotPayEntry) showPictures("cue_item_1007.png", "cue_item_1005.png");
}

}  // namespace app
