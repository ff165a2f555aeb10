// Checks that every slot machine of the server's game list is a whole theme: that the tables, layouts and
// pictures that the lobby, the slot screen and the server look up by its id are all there.
#pragma once

#include "bake/Catalog.h"
#include "bake/core/Sources.h"

namespace bake {

inline constexpr const char* kGameList = "res/server/games.yaml";

/// Notes an error at the game's line for each part that it lacks. Does nothing without a game list.
void checkGames(const Sources& sources, const Catalog& catalog, Errors& errors);

}  // namespace bake
