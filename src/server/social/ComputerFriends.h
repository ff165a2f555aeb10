// Plays the made-up friends: they answer requests, and now and then one asks for chips or brings some.
#pragma once

#include "server/frame/Hall.h"
#include "server/social/FriendCircle.h"
#include "server/store/RecordStore.h"

namespace server {

class ComputerFriends {
public:
  ComputerFriends(Hall& hall, FriendCircle& circle);

  /// They leave a player alone until this, since a client that does not know them could not show their names.
  void meet(const Player& player);
  /// Does what has fallen due. However long the player was away, one friend calls at most.
  void catchUp(const Player& player);

private:
  struct Terms {
    int answerSeconds = 0;
    int firstCallMinutes = 0;
    int leastMinutesBetweenCalls = 0;
    int mostMinutesBetweenCalls = 0;

    void fields(auto& field) {
      field("answerSeconds", answerSeconds);
      field("firstCallMinutes", firstCallMinutes);
      field("leastMinutesBetweenCalls", leastMinutesBetweenCalls);
      field("mostMinutesBetweenCalls", mostMinutesBetweenCalls);
    }
  };

  struct Call {
    Milliseconds at = 0;
    bool bringsGift = false;

    void fields(auto& field) {
      field("at", at);
      field("bringsGift", bringsGift);
    }
  };

  void answerRequests(const Player& player);
  void callIfDue(const Player& player);

  Hall& hall_;
  FriendCircle& circle_;
  Terms terms_;
  RecordStore<Call> nextCalls_;
};

}  // namespace server
