#include "server/daily/Calendar.h"

#include <algorithm>
#include <stdexcept>

namespace server {

using namespace protocol;

Calendar::Calendar(Hall& hall)
    : hall_(hall),
      terms_(hall.loadRecord<Terms>("calendar")),
      vipLevels_(hall.loadTable<VipPerks>("vip")),
      streaks_(hall.database, "signInStreak") {
  if (terms_.days.empty()) throw std::runtime_error("the calendar has no days");
  hall.router.on<GetSignInfo>([this](const Player& player) {
    return GetSignInfo::Reply{{}, describe(player)};
  });
  hall.router.on<SignInfo>(std::bind_front(&Calendar::signIn, this));
  // Here `isSign` means "open the calendar": the opposite of what it means in the calendar's own record.
  hall.events.entering.listen(
      [this](const Player& player, Entry::Reply& reply) { reply.isSign = hasSignedToday(player) ? 0 : 1; });
}

SignInInfo Calendar::describe(const Player& player) const {
  const int streak = daysInARowBeforeToday(player);
  const std::size_t today = static_cast<std::size_t>(streak) % terms_.days.size();
  SignInInfo info{
      .daily = terms_.days[today],
      .steak = terms_.streakChips * std::min(streak, terms_.longestStreak),
      .vip = perksOf(vipLevels_, player).signInBonus,
      .isSign = hasSignedToday(player) ? 1 : 0,
  };
  info.total = info.daily + info.steak + info.vip;
  for (std::size_t day = 0; day < terms_.days.size(); ++day) {
    const bool isSigned = day < today || (day == today && info.isSign == 1);
    info.dayInfoList.push_back({terms_.days[day], isSigned ? 1 : 0});
  }
  return info;
}

// Asking again, as a player does whose reply was lost, is no failure and pays nothing.
UserReply Calendar::signIn(Player& player) {
  if (!hasSignedToday(player)) {
    player.creditChips(describe(player).total);
    streaks_.save(player.id, {dayOf(hall_.now()), daysInARowBeforeToday(player) + 1});
  }
  return {{}, hall_.progression.report(player)};
}

// A clock that was set back brings no day a second time.
bool Calendar::hasSignedToday(const Player& player) const {
  const auto streak = streaks_.find(player.id);
  return streak && streak->lastDay >= dayOf(hall_.now());
}

int Calendar::daysInARowBeforeToday(const Player& player) const {
  const Streak streak = streaks_.load(player.id);
  if (hasSignedToday(player)) return streak.length - 1;
  return streak.lastDay == dayOf(hall_.now()) - 1 ? streak.length : 0;
}

}  // namespace server
