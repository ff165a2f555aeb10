/*
 * Connects the lobby's requests and the hall's events to the code that answers them. The
 * constructor registers the handlers; after that the router, the services and the events call in,
 * and the work goes mostly to the free chips and the game list. Entering and polling both give the
 * player's games, countdown and next bonus.
 */
#include "server/lobby/Lobby.h"

namespace server {

using namespace protocol;

Lobby::Lobby(Hall& hall) : hall_(hall), freeChips_(hall), games_(hall) {
  // The handlers hold the addresses of this object and its members, so it must neither move nor go
  // while the hall can still call them.
  hall.services.nextFreeChips = std::bind_front(&FreeChips::next, &freeChips_);
  hall.router.on<GetMinReward>(std::bind_front(&FreeChips::collect, &freeChips_));
  hall.events.entering.listen(std::bind_front(&Lobby::welcome, this));
  servePolls();
  serveGames();
}

void Lobby::servePolls() {
  Router& router = hall_.router;
  router.on<GetLobbyInfo>(std::bind_front(&Lobby::poll, this));
  router.on<GetNetMailNum>([this](Player& player) {
    return CountReply{{}, hall_.services.unreadMails(player)};
  });
  router.on<GetFBRequestNum>([this](Player& player) {
    return CountReply{{}, hall_.services.friendRequests(player)};
  });
}

// The game id alone decides: a request's play kind is only what the client saw on the tile.
void Lobby::serveGames() {
  Router& router = hall_.router;
  router.on<JointGame>(
      [this](Player& player, const GameRequest& request) { return games_.join(player, request.gameID); });
  router.on<GetGameInfo>([this](const Player& player, const GameRequest& request) {
    return GetGameInfo::Reply{{}, games_.one(player, request.gameID)};
  });
  router.on<GetPlayInfo>([this](const Player& player, const GameRequest& request) {
    return GetPlayInfo::Reply{{}, games_.tablesOf(player, request.gameID)};
  });
}

void Lobby::welcome(const Player& player, Entry::Reply& reply) const {
  reply.plays = {PlayKind::Slots, PlayKind::Roulette};
  reply.games = games_.all(player);
  reply.minReward = freeChips_.timeLeft(player);
  reply.mrInfo = freeChips_.next(player);
}

GetLobbyInfo::Reply Lobby::poll(Player& player) const {
  GetLobbyInfo::Reply reply;
  // Listeners fill in their share first: the fields set below replace what they put there, and the
  // player's report is made after they have run.
  hall_.events.lobbyPolled.raise(player, reply);
  reply.recommendGames = games_.all(player);
  reply.minReward = freeChips_.timeLeft(player);
  reply.mrInfo = freeChips_.next(player);
  reply.user = hall_.progression.report(player);
  return reply;
}

}  // namespace server
