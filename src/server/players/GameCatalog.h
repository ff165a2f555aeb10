// The games on offer and what a player must have reached to enter each.
#pragma once

#include <optional>
#include <string>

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
};

using GameCatalog = protocol::Table<Game>;

}  // namespace server
