/*
 * Handles the two orders that change a player's name and avatar, and answers each with a full
 * report of the player.
 */
#include "server/profile/Profile.h"

namespace server {

using namespace protocol;

Profile::Profile(Hall& hall) : progression_(hall.progression) {
  // The router keeps handlers bound to this object, so it must stay in place while orders are
  // served.
  hall.router.on<ModifyName>(std::bind_front(&Profile::rename, this));
  hall.router.on<ModifyHead>(std::bind_front(&Profile::changeAvatar, this));
}

ModifyName::Reply Profile::rename(Player& player, const ModifyName::Request& request) const {
  if (!player.rename(request.name)) throw Refusal("Please type a name.");
  return {{}, progression_.report(player)};
}

ModifyHead::Reply Profile::changeAvatar(Player& player, const ModifyHead::Request& request) const {
  // Avatars count from 1, so 0 is refused too.
  if (request.index < 1 || request.index > kAvatarCount) throw Refusal("There is no such avatar.");
  player.avatar = request.index;
  return {{}, progression_.report(player)};
}

}  // namespace server
