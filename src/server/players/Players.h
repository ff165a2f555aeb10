// The stored players. During one order there is one Player object for each id, whoever asks for it, and
// what was changed in it is saved when the order succeeds.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "server/players/Player.h"
#include "server/store/Database.h"

namespace server {

/// The references and pointers handed out end with the order: across orders, keep the id.
class Players {
public:
  explicit Players(Database& database);

  /// Stores a newcomer under a fresh id.
  Player& add(Player newcomer);

  /// These give null when there is no such player.
  Player* find(PlayerId id);
  Player* findByAccount(std::string_view account);
  Player* findBySocialId(std::string_view socialId);

  void saveChanged();
  void forgetLoaded() { loaded_.clear(); }

private:
  struct Loaded {
    Player player;
    std::string stored;
  };

  Database& database_;
  std::map<PlayerId, Loaded> loaded_;
};

}  // namespace server
