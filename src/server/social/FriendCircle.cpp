/*
 * Turns social ids into players, real or made up, and keeps their gifts and gift requests in the
 * database. A list of social ids passes through `reachable`, and the player ids that come out are
 * what `give` and `ask` work with. The time stored in `gifts` decides both whether a gift goes out
 * and whether a request is listed, so a request is filtered when it is read, not when it is made.
 */
#include "server/social/FriendCircle.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "protocol/SocialFriend.h"
#include "server/frame/Time.h"
#include "server/store/Schema.h"

namespace server {
namespace {

/// Their ids are -1, -2 and so on.
std::vector<Player> makeUpFriends() {
  std::vector<Player> friends;
  for (const protocol::SocialFriend& person : protocol::testFriends()) {
    const int number = static_cast<int>(friends.size()) + 1;
    friends.push_back({.id = -number, .socialId = person.id, .name = person.name, .avatar = number});
  }
  return friends;
}

}  // namespace

FriendCircle::FriendCircle(Hall& hall)
    : hall_(hall), terms_(hall.loadRecord<Terms>("friends")), madeUp_(makeUpFriends()) {
  hall.database.execute(schema::kGifts);
}

const Player& FriendCircle::member(PlayerId id) const {
  // Undoes the numbering of `makeUpFriends`: id -1 is index 0 and id -3 is index 2. An id beyond
  // the last made-up friend makes `at` throw.
  if (isMadeUp(id)) return madeUp_.at(static_cast<std::size_t>(-id - 1));
  const Player* player = hall_.players.find(id);
  if (!player) throw std::runtime_error(fmt::format("there is no player {}", id));
  return *player;
}

std::vector<const Player*> FriendCircle::reachable(const Player& player,
                                                   const std::vector<std::string>& socialIds) const {
  std::vector<const Player*> friends;
  for (const std::string& socialId : socialIds) {
    const Player* other = findBySocialId(player, socialId);
    // Duplicates are told by address, not by id. Leaving out the player keeps the callers from
    // making someone their own friend.
    if (other && other->id != player.id && std::ranges::count(friends, other) == 0) friends.push_back(other);
  }
  return friends;
}

// The wait has a direction: a gift from 7 to 9 does not delay one from 9 to 7. A pair without a
// row counts as time 0, which is past. With again_at 5000, the result is 3000 at time 2000 and 0
// from 5000 on.
Milliseconds FriendCircle::timeUntilNextGift(PlayerId from, PlayerId to) const {
  const auto againAt =
      hall_.database.integer("SELECT again_at FROM gifts WHERE giver = ? AND receiver = ?", from, to);
  return std::max(againAt.value_or(0) - hall_.now(), Milliseconds{0});
}

void FriendCircle::give(PlayerId from, PlayerId to) {
  if (timeUntilNextGift(from, to) > 0) return;
  hall_.database.run("INSERT OR REPLACE INTO gifts VALUES (?, ?, ?)", from, to,
                     hall_.now() + terms_.waitMinutes * kMinute);
  // The roles are swapped here: a gift from 7 to 9 answers the request in which 9 is the asker and
  // 7 the asked.
  hall_.database.run("DELETE FROM gift_requests WHERE asker = ? AND asked = ?", to, from);
  // The wait is recorded for whoever receives, but a letter goes only to someone `players` holds.
  // The giver is looked up through `member`, which also knows the made-up friends.
  if (Player* receiver = hall_.players.find(to)) hall_.services.sendMail(*receiver, giftFrom(member(from)));
}

void FriendCircle::ask(PlayerId from, PlayerId to) {
  hall_.database.run("INSERT OR IGNORE INTO gift_requests VALUES (?, ?, ?)", from, to, hall_.now());
}

std::vector<FriendCircle::Request> FriendCircle::requestsTo(PlayerId id) const {
  return answerable(hall_.database.rows(
      "SELECT asker, asked, made_at FROM gift_requests WHERE asked = ? ORDER BY rowid", id));
}

std::vector<FriendCircle::Request> FriendCircle::requestsFrom(PlayerId id) const {
  return answerable(hall_.database.rows(
      "SELECT asker, asked, made_at FROM gift_requests WHERE asker = ? ORDER BY rowid", id));
}

// Real players know each other by their social ids, so someone without one has only the made-up friends.
const Player* FriendCircle::findBySocialId(const Player& seeker, const std::string& socialId) const {
  const auto madeUp = std::ranges::find(madeUp_, socialId, &Player::socialId);
  // The address stays valid because `madeUp_` is not changed after construction.
  if (madeUp != madeUp_.end()) return &*madeUp;
  return seeker.socialId.empty() ? nullptr : hall_.players.findBySocialId(socialId);
}

std::vector<FriendCircle::Request> FriendCircle::answerable(const std::vector<Row>& rows) const {
  std::vector<Request> requests;
  for (const Row& row : rows) {
    // Both queries must select asker, asked and made_at in this order.
    const Request request{row.integer(0), row.integer(1), row.integer(2)};
    // The answering gift travels against the request, so the wait that counts is from the asked to
    // the asker.
    if (timeUntilNextGift(request.to, request.from) == 0) requests.push_back(request);
  }
  return requests;
}

Letter FriendCircle::giftFrom(const Player& giver) const {
  const auto named = [&giver](const std::string& text) {
    // The text is known only at run time, so fmt checks it here and throws if it is malformed. For
    // a giver called Ann, "From {name}" becomes "From Ann".
    return fmt::format(fmt::runtime(text), fmt::arg("name", giver.name));
  };
  return {named(terms_.gift.title), named(terms_.gift.message), terms_.gift.goods};
}

}  // namespace server
