/*
 * Answers the client's orders about friends, gifts, requests and invitations. Handlers that take a
 * list of friends mostly have `circle_` turn it into players, act on each, and describe the
 * outcome as it stands afterwards. The constructor connects the handlers to the router, offers the
 * number of waiting requests to the rest of the server, and passes account and lobby events on to
 * `computerFriends_`.
 */
#include "server/social/Friends.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace server {
namespace {

using namespace protocol;

// Skips white space before an id and passes over empty pieces, so "7, 8,,7" gives 2 and an empty
// text gives 0.
int countDistinctIds(const std::string& joined) {
  std::set<std::string> ids;
  std::istringstream stream(joined);
  for (std::string id; std::getline(stream >> std::ws, id, ',');) {
    if (!id.empty()) ids.insert(id);
  }
  return static_cast<int>(ids.size());
}

}  // namespace

// `computerFriends_` is handed `circle_`, so `circle_` must stay declared before it.
Friends::Friends(Hall& hall) : hall_(hall), circle_(hall), computerFriends_(hall, circle_) {
  Router& router = hall.router;
  // The handlers and listeners below hold `this`, so the object must stay in place for as long as
  // the hall may call them.
  router.on<GetFBFriend>(std::bind_front(&Friends::list, this));
  router.on<FacebookPresent>(std::bind_front(&Friends::sendGifts, this));
  router.on<FacebookRequestFree>(std::bind_front(&Friends::askForChips, this));
  router.on<GetFBRequestbox>(std::bind_front(&Friends::listRequests, this));
  router.on<GetFBPresentbox>(std::bind_front(&Friends::answerRequests, this));
  router.on<FacebookInvite>(std::bind_front(&Friends::invite, this));

  hall.services.friendRequests = [this](const Player& player) {
    return static_cast<int>(circle_.requestsTo(player.id).size());
  };
  hall.events.socialAccountLinked.listen([this](const Player& player) { computerFriends_.meet(player); });
  hall.events.lobbyPolled.listen(
      [this](const Player& player, const GetLobbyInfo::Reply&) { computerFriends_.catchUp(player); });
}

GetFBFriend::Reply Friends::list(const Player& player, const FriendsRequest& request) {
  GetFBFriend::Reply reply;
  for (const Player* other : circle_.reachable(player, request.list)) {
    // Three made-up friends in the list mean three calls for the same player, so `meet` has to
    // bear repetition.
    if (FriendCircle::isMadeUp(other->id)) computerFriends_.meet(player);
    reply.user.push_back(describe(player, *other));
  }
  return reply;
}

FacebookPresent::Reply Friends::sendGifts(const Player& player, const FriendsRequest& request) {
  FacebookPresent::Reply reply;
  for (const Player* other : circle_.reachable(player, request.list)) {
    // Giving comes first, so that the time reported includes a wait that has just begun. A friend
    // whose wait was still running is reported too, with what is left of it.
    circle_.give(player.id, other->id);
    reply.present.push_back({other->socialId, circle_.timeUntilNextGift(player.id, other->id)});
  }
  return reply;
}

ServerReply Friends::askForChips(const Player& player, const FriendsRequest& request) {
  for (const Player* other : circle_.reachable(player, request.list)) circle_.ask(player.id, other->id);
  return {};
}

GetFBRequestbox::Reply Friends::listRequests(const Player& player) const {
  GetFBRequestbox::Reply reply;
  for (const FriendCircle::Request& request : circle_.requestsTo(player.id)) {
    reply.info.push_back(describe(player, circle_.member(request.from)));
  }
  return reply;
}

GetFBPresentbox::Reply Friends::answerRequests(const Player& player, const FriendsRequest& request) {
  // The loop runs over a copy, so the rows that `give` deletes do not disturb it. Someone named in
  // the list who has no request waiting gets nothing.
  for (const FriendCircle::Request& waiting : circle_.requestsTo(player.id)) {
    const std::string& socialId = circle_.member(waiting.from).socialId;
    if (std::ranges::count(request.list, socialId) > 0) circle_.give(player.id, waiting.from);
  }
  // Read again after the gifts, so the requests just answered no longer appear.
  return listRequests(player);
}

// An invitation earns nothing by itself, since the server cannot tell whether one was sent.
ServerReply Friends::invite(Player& player, const FacebookInvite::Request& request) const {
  // Raised for an empty list as well, with a count of 0.
  hall_.events.friendsInvited.raise(player, countDistinctIds(request.list));
  return {};
}

FriendPlayer Friends::describe(const Player& player, const Player& other) const {
  // The requests are read afresh for each friend described. One that cannot be answered yet does
  // not count, so the flag stays 0 until the wait is over.
  const bool isAsking =
      std::ranges::count(circle_.requestsTo(player.id), other.id, &FriendCircle::Request::from) > 0;
  return {{other.socialId, circle_.timeUntilNextGift(player.id, other.id)},
          isAsking ? 1 : 0,
          hall_.progression.describe(other)};
}

}  // namespace server
