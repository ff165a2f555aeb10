/*
 * Builds what the features share and puts a frame around each order. transact fixes the time,
 * drops the player records loaded earlier, then runs the work and saves the changed players in one
 * database transaction. Games book their rounds through recordRound, which passes them on to the
 * listeners.
 */
#include "server/frame/Hall.h"

#include <array>
#include <chrono>
#include <random>

#include <fmt/core.h>

#include "server/store/Schema.h"

namespace server {
namespace {

// Sets permissions only on a folder that it creates; an existing one keeps its own.
std::optional<std::filesystem::path> databaseFile(const Options& options) {
  if (!options.dataFolder) return std::nullopt;
  // Only the player may look at the players.
  if (std::filesystem::create_directories(*options.dataFolder))
    std::filesystem::permissions(*options.dataFolder, std::filesystem::perms::owner_all);
  return *options.dataFolder / kDatabaseFile;
}

// The distribution joins as many draws of the device as it takes to fill 64 bits.
std::uint64_t freshSeed() {
  std::random_device device;
  return std::uniform_int_distribution<std::uint64_t>()(device);
}

Milliseconds systemTime() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace

// Members are built in the order of their declaration in Hall.h, which has to keep `options` ahead
// of the tables and `games` ahead of `progression` and `computerPlayers`.
Hall::Hall(Options given)
    : options(std::move(given)),
      database(databaseFile(options), {.applicationId = schema::kApplicationId,
                                       .version = schema::kVersion,
                                       .tables = schema::kAll,
                                       .keptTables = schema::kKeptTables}),
      random(options.seed ? *options.seed : freshSeed()),
      games(loadTable<Game>("games")),
      progression(tableFolder(), games),
      computerPlayers(tableFolder(), games, progression),
      players(database) {}

std::string Hall::addressOf(Door door) const {
  return fmt::format("{}{}/", options.baseAddress, door);
}

void Hall::recordRound(Player& player, const Round& round) const {
  player.countRound(round.gameId, round.won);
  progression.addExperience(player, progression.experienceFor(round.stake));
  // Comes last, so that listeners find the round counted and its experience added.
  events.roundPlayed.raise(player, round);
}

void Hall::transact(const std::function<void()>& work) {
  now_ = options.clock ? options.clock() : systemTime();
  // Changes made by an order that failed are undone in the database but not in these records, so
  // they must not reach the next order.
  players.forgetLoaded();
  // If `work` throws, saveChanged is not reached.
  database.transact([&] {
    work();
    players.saveChanged();
  });
}

std::filesystem::path Hall::tableFile(std::string_view name) const {
  return tableFolder() / fmt::format("{}.json", name);
}

}  // namespace server
