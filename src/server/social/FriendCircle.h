// Who can be reached under a social-network id, and the gifts and requests that pass between them. The
// made-up friends are players like any other here, except that they are not stored and have no mailbox.
#pragma once

#include <string>
#include <vector>

#include "server/frame/Hall.h"

namespace server {

class FriendCircle {
public:
  struct Request {
    PlayerId from = 0;
    PlayerId to = 0;
    Milliseconds madeAt = 0;
  };

  explicit FriendCircle(Hall& hall);

  const std::vector<Player>& madeUpFriends() const { return madeUp_; }
  static bool isMadeUp(PlayerId id) { return id < 0; }

  /// Throws when there is nobody with this id.
  const Player& member(PlayerId id) const;
  /// Those of the named whom the player can reach, each once, in the order given.
  std::vector<const Player*> reachable(const Player& player, const std::vector<std::string>& socialIds) const;

  /// 0 when a gift may be sent now.
  Milliseconds timeUntilNextGift(PlayerId from, PlayerId to) const;
  /// Also answers the receiver's request. Does nothing before the wait is over.
  void give(PlayerId from, PlayerId to);
  /// A request made during the wait shows when that is over. Asking twice is asking once.
  void ask(PlayerId from, PlayerId to);

  /// These two list only what can be answered now, the oldest first.
  std::vector<Request> requestsTo(PlayerId id) const;
  std::vector<Request> requestsFrom(PlayerId id) const;

private:
  struct Terms {
    int waitMinutes = 0;
    Letter gift;

    void fields(auto& field) {
      field("waitMinutes", waitMinutes);
      field("gift", gift);
    }
  };

  const Player* findBySocialId(const Player& seeker, const std::string& socialId) const;
  std::vector<Request> answerable(const std::vector<Row>& rows) const;
  Letter giftFrom(const Player& giver) const;

  Hall& hall_;
  Terms terms_;
  std::vector<Player> madeUp_;
};

}  // namespace server
