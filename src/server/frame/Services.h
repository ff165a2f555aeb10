// What one feature does for the others. Its owner fills each in when it is created, so no feature has to
// include another.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "protocol/Lobby.h"
#include "server/players/Player.h"

namespace server {

struct Letter {
  std::string title;
  std::string message;
  std::vector<ItemAmount> goods;

  void fields(auto& field) {
    field("title", title);
    field("message", message);
    field("goods", goods);
  }
};

struct Services {
  std::function<void(Player&, const Letter&)> sendMail = [](Player& player, const Letter& letter) {
    player.credit(letter.goods);
  };
  std::function<int(Player&)> unreadMails = [](Player&) { return 0; };
  std::function<int(Player&)> friendRequests = [](Player&) { return 0; };
  /// For a room's poll. It says OpenNow once only, so the answer must reach the client.
  std::function<protocol::OfferState(Player&)> offerForRoom = [](Player&) { return protocol::OfferState{}; };
  std::function<protocol::MinRewardInfo(const Player&)> nextFreeChips;
};

}  // namespace server
