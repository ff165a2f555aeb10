// Each player's special offer: which one is running, for how long, and when a game room should open it.
#pragma once

#include <optional>
#include <vector>

#include "protocol/Lobby.h"
#include "server/frame/Hall.h"
#include "server/frame/Time.h"
#include "server/players/VipPerks.h"
#include "server/store/RecordStore.h"

namespace server {

class SpecialOffer {
public:
  SpecialOffer(Hall& hall, const VipTable& vipLevels);

  /// Only the lobby's poll tells a client what an offer holds, so only this starts the next one.
  void showInLobby(const Player& player, protocol::GetLobbyInfo::Reply& reply);
  protocol::OfferState showInRoom(const Player& player);

  /// With the chips that this player would get.
  std::optional<protocol::GiftOffer> running(const Player& player) const;
  void endIfBought(const Player& player, std::int64_t goodsId);

private:
  struct Terms {
    int runMinutes = 0;
    int restMinutes = 0;
    int lastCallMinutes = 0;
    std::vector<protocol::GiftOffer> offers;

    void fields(auto& field) {
      field("runMinutes", runMinutes);
      field("restMinutes", restMinutes);
      field("lastCallMinutes", lastCallMinutes);
      field("offers", offers);
    }
  };

  struct Run {
    int turn = -1;  ///< How many offers came before this one.
    Milliseconds endsAt = 0;
    Day lastCallDay = 0;

    void fields(auto& field) {
      field("turn", turn);
      field("endsAt", endsAt);
      field("lastCallDay", lastCallDay);
    }
  };

  void startNextIfRested(const Player& player);

  Hall& hall_;
  const VipTable& vipLevels_;
  Terms terms_;
  RecordStore<Run> runs_;
};

}  // namespace server
