// Where an accepted join leads, whichever screen asked for it.
#pragma once

#include <string_view>

#include "protocol/Lobby.h"

namespace app {

class View;

/// What the player is told of a game that a server names and this version has no machine for.
inline constexpr std::string_view kNeedsNewerVersion = "This game needs a newer version of Spinhall.";

/// Stores the room of the reply in `NetData` and runs the loading screen of its kind of play. A slot game
/// that this version has no machine for, as a newer server may name, is never opened: the player stays on
/// `screen`, told so in a tip, and nothing of the room is kept. For a kind of play that this version does
/// not know, the room is kept and nothing more happens.
void enterRoom(View& screen, const protocol::JointGame::Reply& reply, protocol::PlayKind kind);

}  // namespace app
