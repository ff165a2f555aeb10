/*
 * Ranks a match's entrants and closes the match. endMatch() lets the rivals play their remaining
 * rounds before it ranks anyone, since the prize depends on their final winnings. Standings hold
 * pointers into the sitting and to the player, so they must not outlive either, nor a change to
 * the list of rivals.
 */
#include "server/roulette/Tournament.h"

#include <algorithm>
#include <functional>

#include <fmt/core.h>

namespace server::roulette {
namespace {

/// Otherwise a player could leave with the first prize after one lucky round.
void letRivalsFinish(const House& house, Sitting& sitting) {
  // With 10 rounds and 7 played this runs three times. All rivals share one pocket per round.
  for (int played = sitting.match->roundsPlayed; played < house.table.match->rounds; ++played) {
    const int pocket = spinWheel(house.hall.random);
    for (Rival& rival : sitting.rivals) {
      rival.planRound(house);
      rival.collect(house, pocket);
    }
  }
}

}  // namespace

std::vector<Standing> standings(const Sitting& sitting, const Player& player) {
  std::vector<Standing> list;
  for (const Rival& rival : sitting.rivals) list.push_back({0, &rival.person, rival.won});
  list.push_back({0, &player, sitting.match->won});
  // The stable sort keeps equal winnings in the order added, and the player was added last.
  std::ranges::stable_sort(list, std::greater<>(), &Standing::won);
  int rank = 0;
  for (Standing& standing : list) standing.rank = ++rank;
  return list;
}

int rankOf(const std::vector<Standing>& standings, const Player& person) {
  // Compares addresses, so `person` must be the very object that was ranked.
  return std::ranges::find(standings, &person, &Standing::person)->rank;
}

void endMatch(const House& house, Sitting& sitting, Player& player) {
  if (sitting.match->over) return;
  sitting.match->over = true;
  letRivalsFinish(house, sitting);

  const MatchRules& rules = *house.table.match;
  const int rank = rankOf(standings(sitting, player), player);
  if (rank > std::ssize(rules.prizes)) return;
  house.hall.services.sendMail(
      player, {"Roulette Tournament",
               fmt::format("You finished in place {} of {}. Here is your prize!", rank, rules.entrants),
               {rules.prizes[static_cast<std::size_t>(rank - 1)]}});
}

}  // namespace server::roulette
