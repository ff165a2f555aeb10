// The login server: guests by device, signing in, linking a social account, and entering the lobby.
#pragma once

#include <string>
#include <vector>

#include "protocol/Lobby.h"
#include "protocol/SignIn.h"
#include "server/accounts/Credentials.h"
#include "server/frame/Hall.h"

namespace server {

class Accounts : public Feature {
public:
  explicit Accounts(Hall& hall);

private:
  struct Terms {
    std::vector<ItemAmount> startingItems;
    std::string country;
    Letter linkAward;
    int timerDelay = 0;
    int timerPeriod = 0;

    void fields(auto& field) {
      field("startingItems", startingItems);
      field("country", country);
      field("linkAward", linkAward);
      field("timerDelay", timerDelay);
      field("timerPeriod", timerPeriod);
    }
  };

  protocol::DeviceReply guestOf(const protocol::DeviceRequest& request);
  protocol::LoginReply login(const protocol::Login::Request& request);
  protocol::LoginReply loginElsewhere(const protocol::LoginEx::Request& request);
  protocol::Bing::Reply bind(const protocol::Bing::Request& request);
  protocol::ServerReply cover(const protocol::Cover::Request& request);
  protocol::Entry::Reply enter(const protocol::Entry::Request& request);
  protocol::ServerReply exit(const Player& player);

  Player& senderOf(const protocol::AccountRequest& request);
  Player& createPlayer();
  void link(Player& player, const protocol::NamedAccountRequest& request);
  protocol::LoginReply signedIn(const Player& player, std::string password, std::string uid) const;

  Hall& hall_;
  Credentials credentials_;
  Terms terms_;
};

}  // namespace server
