// A friend's avatar, which the lobby server knows, and name, which only the social network does.
#pragma once

#include "engine/layout/NamedNodes.h"
#include "protocol/Social.h"

namespace app {

class MyApp;

/// The label keeps its text for a player who is not among the host's friends.
void showPortrait(MyApp& app, const protocol::FriendPlayer& player, engine::Sprite& head,
                  engine::Label& name);

}  // namespace app
