// Checks that every slot machine of the server's game list is a whole theme: that the tables, layouts, look
// and pictures that the lobby, the slot screen and the server look up by its id are all there.
#pragma once

#include <map>
#include <string>

#include "bake/Catalog.h"
#include "bake/core/Sources.h"

namespace bake {

inline constexpr const char* kGameList = "res/server/games.yaml";
inline constexpr const char* kThemes = "res/gres/solt1/dat/gameInfoConfig.yaml";
inline constexpr const char* kPaytables = "res/gres/solt1/dat/paytables.yaml";
inline constexpr const char* kMachines = "res/server/slots/machines.yaml";
inline constexpr const char* kTiles = "res/gres/dat/gameInfoConfig.yaml";
inline constexpr const char* kLooks = "art/themes/themes.yaml";
inline constexpr const char* kLobbyTiles = "art/tiles/tiles.yaml";

/// First checks each row of those tables (`checkGameRows`). Then notes one error at the game's line for the
/// first of its rows, layouts and look that a slot machine lacks. It comes before the recipes, which paint
/// from those rows and would bury the cause under errors of their own. Does nothing without a game list.
void checkGameTables(const Sources& sources, Errors& errors);

/// The game of each sound and particle effect that only one game's rows name, by its baked path: the game
/// that a fault in its recipe concerns.
std::map<std::string, int> gamesOfFiles(const Sources& sources);

/// The same for the pictures that a theme's row names by prefix and for its win burst, which only the recipes
/// tell; whether every theme has them.
bool checkGamePictures(const Sources& sources, const Recipes& recipes, const Catalog& catalog,
                       Errors& errors);

}  // namespace bake
