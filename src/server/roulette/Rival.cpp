/*
 * Plans, shows and settles the bets of a computer player. planRound chooses all the bets and takes
 * their price at once, betsDown reveals them gradually until readyAt, and collect credits the
 * payout.
 */
#include "server/roulette/Rival.h"

#include <algorithm>

namespace server::roulette {
namespace {

/// A rival who runs short buys chips for this many rounds at the cap.
constexpr Amount kRoundsBought = 10;

const Habit& pickHabit(const House& house) {
  int weights = 0;
  for (const Habit& habit : house.habits) weights += habit.weight;
  // Habits are drawn in proportion to weight: with weights 3 and 1, rolls 0 to 2 give the first
  // and 3 the second.
  int roll = house.hall.random.below(weights);
  for (const Habit& habit : house.habits) {
    roll -= habit.weight;
    if (roll < 0) return habit;
  }
  return house.habits.back();
}

protocol::RouletteBet pickBet(const House& house) {
  Random& random = house.hall.random;
  const Habit& habit = pickHabit(house);
  const std::vector<int> areas = house.pays.areasPaying(habit.odds);
  const Amount chip = house.table.smallestChip();
  const Amount most = house.table.base.maxChips * habit.share * house.style.rivals.daring / 100;
  // Bets are whole chips, at least one: a maximum of 950 with chips of 100 allows 1 to 9.
  return {random.pick(areas), chip * random.between<Amount>(1, std::max<Amount>(most / chip, 1))};
}

}  // namespace

Bets Rival::betsDown(Milliseconds now) const {
  if (isReady(now)) return bets;
  if (now <= startsAt) return {};
  // The checks above keep the divisor positive and the count within the list. Three bets over 8000
  // milliseconds appear at 2000, 4000 and 6000.
  const auto count = (std::ssize(bets) + 1) * (now - startsAt) / (readyAt - startsAt);
  return {bets.begin(), bets.begin() + count};
}

void Rival::planRound(const House& house) {
  Random& random = house.hall.random;
  const RivalTerms& terms = house.style.rivals;
  const Amount cap = house.table.base.maxChips;

  bets.clear();
  for (int wanted = random.between(1, terms.mostBets); wanted > 0; --wanted) {
    bets.push_back(pickBet(house));
    // The whole list is checked each time, so a repeated area or a total above the cap drops the
    // newest bet. A rival may thus make fewer bets than wanted.
    if (!house.pays.accepts(bets, cap)) bets.pop_back();
  }
  if (person.chips < cap) person.creditChips(cap * kRoundsBought);
  person.chips -= totalOf(bets);
  startsAt = house.now();
  readyAt = startsAt + random.between(terms.earliestReady, terms.latestReady);
}

void Rival::collect(const House& house, int pocket) {
  const Amount win = house.pays.payout(bets, pocket);
  person.creditChips(win);
  person.countRound(house.table.id, win);
  // Counts payouts without subtracting stakes, just as a match does for the player.
  won += win;
}

}  // namespace server::roulette
