// What happens in one feature that others want to hear of. Listeners run inside the order's transaction.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "protocol/Lobby.h"
#include "server/players/Player.h"

namespace server {

template <class... Arguments>
class Event {
public:
  void listen(std::function<void(Arguments...)> listener) { listeners_.push_back(std::move(listener)); }

  void raise(Arguments... arguments) const {
    for (const auto& listener : listeners_) listener(arguments...);
  }

private:
  std::vector<std::function<void(Arguments...)>> listeners_;
};

/// One spin of the reels, or one turn of the wheel with a stake on the table.
struct Round {
  int gameId = 0;
  Amount stake = 0;  ///< 0 for a free spin.
  Amount won = 0;
};

struct Events {
  Event<Player&> playerCreated;
  Event<Player&> socialAccountLinked;
  Event<Player&, const Round&> roundPlayed;
  /// Winnings that follow their round, as those of a bonus game do. It is not a further round.
  Event<Player&, const Round&> bonusWon;
  Event<Player&> freeChipsCollected;
  Event<Player&> purchasePaid;
  Event<Player&> videoWatched;
  Event<Player&, int> friendsInvited;  ///< With how many.

  /// These two let each feature fill in its members of the reply. The player's record is written afterwards.
  Event<Player&, protocol::Entry::Reply&> entering;
  Event<Player&, protocol::GetLobbyInfo::Reply&> lobbyPolled;
};

}  // namespace server
