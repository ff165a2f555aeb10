// Levels and VIP levels: how experience is earned, what it leads to, and how a player is shown to clients.
#pragma once

#include <filesystem>
#include <vector>

#include "protocol/Table.h"
#include "server/players/GameCatalog.h"
#include "server/players/Player.h"

namespace server {

class Progression {
public:
  Progression(const std::filesystem::path& tableFolder, const GameCatalog& games);

  /// What one round at this stake earns.
  Amount experienceFor(Amount stake) const;
  /// Pays the rewards of every level reached, and keeps them and the games unlocked as news.
  void addExperience(Player& player, Amount experience) const;
  void addVipExperience(Player& player, Amount experience) const;

  /// The complete record without the news: for other players' eyes, and for replies whose `user` the client
  /// may not take in.
  protocol::UserInfo describe(const Player& player) const;
  /// The complete record for the player's own client, with the news, which is thereby told and gone.
  protocol::UserInfo report(Player& player) const;

private:
  struct Level {
    int id = 0;
    Amount expMax = 0;
    std::vector<ItemAmount> rewards;

    void fields(auto& field) {
      field("id", id);
      field("expMax", expMax);
      field("rewards", rewards);
    }
  };

  struct StakeStep {
    Amount stake = 0;
    Amount exp = 0;

    void fields(auto& field) {
      field("stake", stake);
      field("exp", exp);
    }
  };

  static Amount expMaxOf(const protocol::Table<Level>& levels, int level);
  void reachLevel(Player& player, const Level& level) const;

  const GameCatalog& games_;
  protocol::Table<Level> levels_;
  protocol::Table<Level> vipLevels_;
  protocol::Table<StakeStep> stakeSteps_;
};

}  // namespace server
