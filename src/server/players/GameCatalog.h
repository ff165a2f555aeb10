// The games on offer and what a player must have reached to enter each.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "protocol/LobbyGame.h"
#include "protocol/Table.h"

namespace server {

/// A row of server/games.
struct Game {
  int id = 0;
  protocol::PlayKind kind = protocol::PlayKind::Slots;
  protocol::GameType type = protocol::GameType::FreePlay;
  int level = 1;
  int vipLevel = 1;
  std::string icon;
  std::optional<int> leadsTo;  ///< This is only a tile; joining it joins that game.
  std::optional<int> tableOf;  ///< This is a further table of that game.

  void fields(auto& field) {
    field("id", id);
    field("kind", kind);
    field("type", type);
    field("level", level);
    field("vipLevel", vipLevel);
    field("icon", icon);
    field("leadsTo", leadsTo);
    field("tableOf", tableOf);
  }

  /// A free-play slot machine of its own, with a theme: no tournament, roulette game or tile that leads to
  /// one.
  bool isSlotTheme() const {
    return kind == protocol::PlayKind::Slots && type == protocol::GameType::FreePlay && !leadsTo && !tableOf;
  }
};

using GameCatalog = protocol::Table<Game>;

/// The slot themes' ids, in the lobby's order.
std::vector<int> slotThemes(const GameCatalog& games);
/// The same from the game list of a baked folder, for what must know them before a server runs.
std::vector<int> slotThemes(const std::filesystem::path& resFolder = "res");
/// The least level at which a player may enter every game.
int levelOpeningEveryGame(const GameCatalog& games);

}  // namespace server
