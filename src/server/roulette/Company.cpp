/*
 * Fills a roulette table with computer players and changes the company between rounds. The
 * player's seat is drawn first, and rivals then take seats from those left. A tournament is topped
 * up with entrants who have no seat here but still count among the rivals.
 */
#include "server/roulette/Company.h"

#include <algorithm>

namespace server::roulette {
namespace {

constexpr RoomId kFirstRoom = 100'000'000;
constexpr RoomId kLastRoom = 999'999'999;

void addRival(const House& house, Sitting& sitting, int no) {
  std::vector<PlayerId> present;
  // Collected before the new rival is appended, or its blank id would be among them.
  for (const Rival& rival : sitting.rivals) present.push_back(rival.person.id);
  Hall& hall = house.hall;
  Rival& rival = sitting.rivals.emplace_back();
  rival.no = no;
  rival.person =
      hall.computerPlayers.invent(hall.random, house.table.id, house.table.smallestChip(), present);
}

void seatRival(const House& house, Sitting& sitting) {
  std::vector<int> free;
  for (int no = 1; no <= protocol::kRouletteSeatCount; ++no) {
    const bool taken = std::ranges::find(sitting.rivals, no, &Rival::no) != sitting.rivals.end();
    if (!taken && no != sitting.seatNo) free.push_back(no);
  }
  // With every seat taken, nobody is added.
  if (!free.empty()) addRival(house, sitting, house.hall.random.pick(free));
}

}  // namespace

Sitting layTable(const House& house) {
  Random& random = house.hall.random;
  Sitting sitting;
  sitting.gameId = house.table.id;
  sitting.roomId = random.between(kFirstRoom, kLastRoom);
  sitting.seatNo = random.between(1, protocol::kRouletteSeatCount);

  const RivalTerms& terms = house.style.rivals;
  for (int wanted = random.between(terms.fewest, terms.most); wanted > 0; --wanted) seatRival(house, sitting);
  // The player counts as one entrant: with 10 entrants and 4 seated rivals, 5 more are added
  // elsewhere. Without a match the number is 0 and none are.
  const int entrants = house.table.match ? house.table.match->entrants : 0;
  while (std::ssize(sitting.rivals) + 1 < entrants) addRival(house, sitting, Rival::kElsewhere);
  return sitting;
}

void letRivalsComeAndGo(const House& house, Sitting& sitting) {
  Random& random = house.hall.random;
  const RivalTerms& terms = house.style.rivals;
  if (!random.chance(terms.comeAndGo)) return;

  const auto present = std::ssize(sitting.rivals);
  const bool mayCome = present < terms.most;
  const bool mayGo = present > terms.fewest;
  // At the upper limit someone can only leave, at the lower one only come; in between a coin
  // decides. With limits of 2 and 5, three rivals may become two or four.
  if (mayGo && (!mayCome || random.chance(0.5))) {
    sitting.rivals.erase(sitting.rivals.begin() + random.below(present));
  } else if (mayCome) {
    seatRival(house, sitting);
  }
}

}  // namespace server::roulette
