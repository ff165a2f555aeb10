/*
 * Fills in a friend's picture from the player's own record, and the name by looking up `uid` in
 * `mfacebookFriends`.
 */
#include "app/views/social/FriendPortrait.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app {

void showPortrait(MyApp& app, const protocol::FriendPlayer& player, engine::Sprite& head,
                  engine::Label& name) {
  head.setPicture(catalog::avatar(app, player.userInfo.pic));
  if (const auto* known = ex::mapInfo(app.netData().mfacebookFriends, player.uid)) name.setText(known->name);
}

}  // namespace app
