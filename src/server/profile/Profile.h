// Changes a player's name and avatar.
#pragma once

#include "protocol/Profile.h"
#include "server/frame/Hall.h"

namespace server {

// Registers its handlers on construction and keeps no state of its own about players.
class Profile : public Feature {
public:
  explicit Profile(Hall& hall);

private:
  protocol::ModifyName::Reply rename(Player& player, const protocol::ModifyName::Request& request) const;
  protocol::ModifyHead::Reply changeAvatar(Player& player,
                                           const protocol::ModifyHead::Request& request) const;

  // Borrowed from the hall, which must outlive this object.
  const Progression& progression_;
};

}  // namespace server
