// Makes up the people who keep a player company in the rooms and the rankings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/frame/Random.h"
#include "server/players/GameCatalog.h"
#include "server/players/Player.h"
#include "server/players/Progression.h"

namespace server {

class ComputerPlayers {
public:
  ComputerPlayers(const std::filesystem::path& tableFolder, const GameCatalog& games,
                  const Progression& progression);

  /// Someone with a past, who may enter the game, can afford `stake` many times over, and is none of the
  /// `present`, nor looks like one if that can be helped. The record is not stored, and its id is no real
  /// player's.
  Player invent(Random& random, int gameId, Amount stake, const std::vector<PlayerId>& present = {}) const;
  /// The same person again, for an id that `invent` gave; only the wealth and the past are new.
  Player recall(Random& random, PlayerId id, int gameId, Amount stake) const;

private:
  struct Identity {
    std::string name;
    int avatar = 1;
    std::string country;
    int level = 1;
    int vipLevel = 1;

    void fields(auto& field) {
      field("name", name);
      field("avatar", avatar);
      field("country", country);
      field("level", level);
      field("vipLevel", vipLevel);
    }
  };

  const Identity& identityOf(PlayerId id) const;
  void inventPast(Random& random, Player& player, int gameId, Amount stake) const;

  const GameCatalog& games_;
  const Progression& progression_;
  protocol::Table<Identity> identities_;
};

}  // namespace server
