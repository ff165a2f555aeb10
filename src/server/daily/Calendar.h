// The seven-day sign-in calendar, which pays more for every day in a row.
#pragma once

#include <vector>

#include "protocol/Daily.h"
#include "server/frame/Hall.h"
#include "server/frame/Time.h"
#include "server/players/VipPerks.h"
#include "server/store/RecordStore.h"

namespace server {

class Calendar : public Feature {
public:
  explicit Calendar(Hall& hall);

private:
  struct Terms {
    std::vector<Amount> days;
    Amount streakChips = 0;
    // Caps the bonus, not the streak: with 5 here, nine earlier days in a row pay 5 times
    // `streakChips`, while the stored length goes on growing.
    int longestStreak = 0;

    void fields(auto& field) {
      field("days", days);
      field("streakChips", streakChips);
      field("longestStreak", longestStreak);
    }
  };

  struct Streak {
    Day lastDay = 0;
    // Includes `lastDay` itself.
    int length = 0;

    void fields(auto& field) {
      field("lastDay", lastDay);
      field("length", length);
    }
  };

  protocol::SignInInfo describe(const Player& player) const;
  protocol::UserReply signIn(Player& player);

  bool hasSignedToday(const Player& player) const;
  // Gives the same number before and after today's sign-in: a length of 3 from yesterday gives 3,
  // and the 4 saved today gives 4 - 1. A missed day gives 0.
  int daysInARowBeforeToday(const Player& player) const;

  Hall& hall_;
  Terms terms_;
  VipTable vipLevels_;
  RecordStore<Streak> streaks_;
};

}  // namespace server
