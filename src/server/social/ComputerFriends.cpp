/*
 * Acts for the made-up friends whenever catchUp() is called, by answering requests that have
 * waited long enough and making a call that is due. One stored record per player holds the time
 * and kind of the next call.
 */
#include "server/social/ComputerFriends.h"

#include "server/frame/Time.h"

namespace server {

ComputerFriends::ComputerFriends(Hall& hall, FriendCircle& circle)
    : hall_(hall),
      circle_(circle),
      terms_(hall.loadRecord<Terms>("computerFriends")),
      nextCalls_(hall.database, "nextFriendCall") {}

// A call already planned is left alone, so meeting again does not put it off. The first call asks
// for chips.
void ComputerFriends::meet(const Player& player) {
  if (!nextCalls_.find(player.id))
    nextCalls_.save(player.id, {hall_.now() + terms_.firstCallMinutes * kMinute});
}

void ComputerFriends::catchUp(const Player& player) {
  answerRequests(player);
  callIfDue(player);
}

void ComputerFriends::answerRequests(const Player& player) {
  for (const FriendCircle::Request& request : circle_.requestsFrom(player.id)) {
    const bool isDue = hall_.now() >= request.madeAt + terms_.answerSeconds * kSecond;
    if (isDue && FriendCircle::isMadeUp(request.to)) circle_.give(request.to, player.id);
  }
}

void ComputerFriends::callIfDue(const Player& player) {
  const auto call = nextCalls_.find(player.id);
  // Nobody calls a player who has not been through meet().
  if (!call || hall_.now() < call->at) return;

  const PlayerId caller = hall_.random.pick(circle_.madeUpFriends()).id;
  if (call->bringsGift) {
    circle_.give(caller, player.id);
  } else {
    circle_.ask(caller, player.id);
  }
  const int minutes = hall_.random.between(terms_.leastMinutesBetweenCalls, terms_.mostMinutesBetweenCalls);
  // Counts from now and not from the missed time, and flips the flag so that asking and giving
  // alternate.
  nextCalls_.save(player.id, {hall_.now() + minutes * kMinute, !call->bringsGift});
}

}  // namespace server
