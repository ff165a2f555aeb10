// The orders of the friends panel and the requests box, and invitations. A list may be empty or name
// strangers, who are passed over.
#pragma once

#include <vector>

#include "protocol/Social.h"
#include "server/frame/Hall.h"
#include "server/social/ComputerFriends.h"
#include "server/social/FriendCircle.h"

namespace server {

class Friends : public Feature {
public:
  explicit Friends(Hall& hall);

private:
  protocol::GetFBFriend::Reply list(const Player& player, const protocol::FriendsRequest& request);
  protocol::FacebookPresent::Reply sendGifts(const Player& player, const protocol::FriendsRequest& request);
  protocol::ServerReply askForChips(const Player& player, const protocol::FriendsRequest& request);
  protocol::GetFBRequestbox::Reply listRequests(const Player& player) const;
  protocol::GetFBPresentbox::Reply answerRequests(const Player& player,
                                                  const protocol::FriendsRequest& request);
  protocol::ServerReply invite(Player& player, const protocol::FacebookInvite::Request& request) const;

  protocol::FriendPlayer describe(const Player& player, const Player& other) const;

  Hall& hall_;
  FriendCircle circle_;
  ComputerFriends computerFriends_;
};

}  // namespace server
