// Where an accepted join leads, whichever screen asked for it.
#pragma once

#include <string_view>

#include "protocol/Lobby.h"

namespace app {

class View;

/// What the player is told of a game that a server names and this version has no machine for.
inline constexpr std::string_view kNeedsNewerVersion = "This game needs a newer version of Spinhall.";

/// Stores the room of the reply in `NetData` and runs the loading screen of its kind of play. A room that
/// this version cannot open, as a newer server may offer, is never entered: a slot game that it has no
/// machine for, or a roulette table at a game that it does not have or knows as a slot machine. The player
/// stays on `screen`, told so in a tip, and nothing of the room is kept. For a kind of play that this version
/// does not know, the room is kept and nothing more happens.
void enterRoom(View& screen, const protocol::JointGame::Reply& reply, protocol::PlayKind kind);

}  // namespace app
