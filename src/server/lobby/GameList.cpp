/*
 * Turns the catalog into what one player may see and enter, by matching each game with the room
 * service that the hall holds under its id. A game may be a tile that stands for another: joining
 * goes by the game behind it, while a listing keeps the tile's own id, icon and levels. Joining
 * checks the player's levels, takes a place in the new rooms and only then leaves the others.
 */
#include "server/lobby/GameList.h"

#include <algorithm>

#include <fmt/core.h>

namespace server {
namespace {

using protocol::LobbyGame;

void checkStanding(const Player& player, const Game& game) {
  if (player.level < game.level) {
    throw Refusal(fmt::format("This game opens at level {}.", game.level), protocol::Flag::LevelTooLow);
  }
  if (player.vipLevel < game.vipLevel) {
    throw Refusal(fmt::format("This game opens at VIP level {}.", game.vipLevel),
                  protocol::Flag::LevelTooLow);
  }
}

}  // namespace

std::vector<LobbyGame> GameList::all(const Player& player) const {
  std::vector<LobbyGame> games;
  for (const Game& game : hall_.games) {
    // A further table shows only while it has rooms; other games show even without them, and then
    // get no address.
    if (!game.tableOf || roomsOf(game)) games.push_back(listing(player, game));
  }
  return games;
}

LobbyGame GameList::one(const Player& player, int gameId) const {
  return listing(player, gameOf(gameId));
}

std::vector<LobbyGame> GameList::tablesOf(const Player& player, int gameId) const {
  const Game& first = behindTile(gameOf(gameId));
  std::vector<LobbyGame> tables{listing(player, first)};
  for (const Game& game : hall_.games) {
    if (game.tableOf == first.id && roomsOf(game)) tables.push_back(listing(player, game));
  }
  return tables;
}

protocol::JointGame::Reply GameList::join(Player& player, int gameId) {
  // From here on the tile no longer counts: the levels, the rooms and the reply are those of the
  // game behind it.
  const Game& game = behindTile(gameOf(gameId));
  checkStanding(player, game);
  RoomService* rooms = roomsOf(game);
  if (!rooms) throw Refusal("This game is closed at the moment.");
  // Joining comes first, so that a refusal costs the player no seat.
  const RoomId room = rooms->join(player, game);
  leaveAllBut(*rooms, player);
  return {{}, game.kind, game.id, room, hall_.addressOf(rooms->door())};
}

const Game& GameList::gameOf(int gameId) const {
  const Game* game = hall_.games.find(gameId);
  if (!game) throw Refusal("There is no such game.");
  return *game;
}

RoomService* GameList::roomsOf(const Game& game) const {
  const auto found = hall_.rooms.find(game.id);
  return found == hall_.rooms.end() ? nullptr : found->second;
}

LobbyGame GameList::listing(const Player& player, const Game& game) const {
  LobbyGame listed{
      .id = game.id,
      .type = game.type,
      .state = protocol::GameState::Recommended,
      .playID = game.kind,
      .vipLv = game.vipLevel,
      .lock = player.level < game.level ? LobbyGame::kLocked : LobbyGame::kOpen,
      .lockLv = game.level,
      .icon = game.icon,
  };
  const Game& played = behindTile(game);
  if (RoomService* rooms = roomsOf(played)) {
    listed.url = hall_.addressOf(rooms->door());
    rooms->describe(played, listed);
  }
  return listed;
}

void GameList::leaveAllBut(const RoomService& kept, Player& player) {
  // Several games can share one service, so those already told are skipped; `kept` starts the list
  // and so is never told to leave.
  std::vector<const RoomService*> visited{&kept};
  for (const auto& [gameId, rooms] : hall_.rooms) {
    if (std::ranges::find(visited, rooms) != visited.end()) continue;
    visited.push_back(rooms);
    rooms->leave(player);
  }
}

}  // namespace server
