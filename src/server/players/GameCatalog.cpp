/*
 * Draws from the game catalog the ids of the slot themes and the highest level that a game asks
 * for.
 */
#include "server/players/GameCatalog.h"

#include <algorithm>

namespace server {

std::vector<int> slotThemes(const GameCatalog& games) {
  std::vector<int> themes;
  for (const Game& game : games) {
    if (game.isSlotTheme()) themes.push_back(game.id);
  }
  return themes;
}

std::vector<int> slotThemes(const std::filesystem::path& resFolder) {
  return slotThemes(GameCatalog::load(resFolder / "server" / "games.json"));
}

int levelOpeningEveryGame(const GameCatalog& games) {
  // An empty catalog gives 1. VIP levels play no part.
  int level = 1;
  for (const Game& game : games) level = std::max(level, game.level);
  return level;
}

}  // namespace server
