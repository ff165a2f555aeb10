// The rewards for visiting the fan page and for sharing the game, and the lobby's advice to visit.
#pragma once

#include "protocol/Social.h"
#include "server/frame/Hall.h"
#include "server/store/RecordStore.h"

namespace server {

class SocialRewards : public Feature {
public:
  explicit SocialRewards(Hall& hall);

private:
  struct Terms {
    Amount fanPageChips = 0;
    Amount shareChips = 0;
    // Waits are whole minutes here and are multiplied by `kMinute` before they are added to a
    // time. With 0, every claimed share would pay.
    int shareWaitMinutes = 0;
    int firstAdviceMinutes = 0;
    int remindMinutes = 0;

    void fields(auto& field) {
      field("fanPageChips", fanPageChips);
      field("shareChips", shareChips);
      field("shareWaitMinutes", shareWaitMinutes);
      field("firstAdviceMinutes", firstAdviceMinutes);
      field("remindMinutes", remindMinutes);
    }
  };

  // The defaults describe a player who has done nothing yet: page not visited, advice not
  // declined, both times long past.
  struct History {
    bool fanPageVisited = false;
    bool adviceDeclined = false;
    // A point in time, not a duration. While it is 0, the age of the account alone decides when
    // advice is due.
    Milliseconds remindAt = 0;
    // The moment from which a share pays again; a claim at exactly this time is paid.
    Milliseconds shareAgainAt = 0;

    void fields(auto& field) {
      field("fanPageVisited", fanPageVisited);
      field("adviceDeclined", adviceDeclined);
      field("remindAt", remindAt);
      field("shareAgainAt", shareAgainAt);
    }
  };

  // Changes nothing, so it can be called before and after a claim.
  protocol::SocialRewardInfo onOffer(const Player& player) const;
  protocol::SocialRewardReply claim(Player& player, const protocol::GetFacebookInfo::Request& request);
  bool isAdviceDue(const Player& player) const;
  protocol::ServerReply hearAnswer(const Player& player, const protocol::PushAdvice::Request& request);

  Hall& hall_;
  Terms terms_;
  RecordStore<History> histories_;
};

}  // namespace server
