// Pays for rewarded videos, up to a number each day.
#pragma once

#include "protocol/Daily.h"
#include "server/frame/Hall.h"
#include "server/frame/Time.h"
#include "server/store/RecordStore.h"

namespace server {

class Videos : public Feature {
public:
  explicit Videos(Hall& hall);

private:
  struct Terms {
    // For one video. Clients are told this sum when they enter.
    Amount chips = 0;
    // With 5, the fifth video is paid and the sixth refused; 0 refuses them all.
    int perDay = 0;

    void fields(auto& field) {
      field("chips", chips);
      field("perDay", perDay);
    }
  };

  struct Tally {
    Day day = 0;
    // Videos paid on `day`; it means nothing for a later day, when reward starts from 0.
    int watched = 0;

    void fields(auto& field) {
      field("day", day);
      field("watched", watched);
    }
  };

  protocol::UserReply reward(Player& player);

  Hall& hall_;
  Terms terms_;
  RecordStore<Tally> tallies_;
};

}  // namespace server
