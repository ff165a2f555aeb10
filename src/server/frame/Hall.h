// What all features of the server share. A feature is a class that takes the hall in its constructor, and
// there creates its tables and signs up for its orders and events.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "protocol/Table.h"
#include "server/frame/ComputerPlayers.h"
#include "server/frame/Events.h"
#include "server/frame/Options.h"
#include "server/frame/Random.h"
#include "server/frame/RoomService.h"
#include "server/frame/Router.h"
#include "server/frame/Services.h"
#include "server/players/GameCatalog.h"
#include "server/players/Players.h"
#include "server/players/Progression.h"
#include "server/store/Database.h"

namespace server {

/// Features hand out pointers to themselves, so they stay where they are.
class Feature {
public:
  Feature() = default;
  Feature(const Feature&) = delete;
  Feature& operator=(const Feature&) = delete;
  virtual ~Feature() = default;
};

class Hall {
public:
  explicit Hall(Options given);

  /// Since the epoch. It stands still during an order.
  Milliseconds now() const { return now_; }
  std::string addressOf(Door door) const;

  /// `name` is that of a file in res/server, without its ending.
  template <class T>
  protocol::Table<T> loadTable(std::string_view name) const {
    return protocol::Table<T>::load(tableFile(name));
  }
  template <class T>
  T loadRecord(std::string_view name) const {
    return protocol::loadRecord<T>(tableFile(name));
  }

  /// Books a round in the statistics, gives experience for its stake and tells the listeners. It moves no
  /// chips but a level's reward.
  void recordRound(Player& player, const Round& round) const;

  /// Runs `work` as one transaction, which includes the changes to the players that it loaded. State that a
  /// feature keeps in memory is not undone, so a handler refuses before it touches that.
  void transact(const std::function<void()>& work);

  const Options options;
  Database database;
  Random random;
  const GameCatalog games;
  const Progression progression;
  const ComputerPlayers computerPlayers;
  Players players;
  Router router;
  Events events;
  Services services;
  /// By game id. A room service enters itself for each game that it hosts.
  std::map<int, RoomService*> rooms;

private:
  std::filesystem::path tableFolder() const { return options.resFolder / "server"; }
  std::filesystem::path tableFile(std::string_view name) const;

  Milliseconds now_ = 0;
};

}  // namespace server
