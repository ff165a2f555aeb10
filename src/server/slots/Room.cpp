/*
 * Fills a player's room with computer players who really play: their spins go through payOut and
 * feed the same pools as everybody's. Time passes only when the owner calls comeAndGo and play,
 * which catch up with what has fallen due. Scatter wins are shared with the seated neighbours
 * here, while the human's part is left to the caller, who gets the odds back from play.
 */
#include "server/slots/Room.h"

#include <algorithm>

namespace server::slots {
namespace {

using protocol::slots::BonusType;
using protocol::slots::kSeats;

constexpr RoomId kFirstRoomId = 100'000'000;
constexpr RoomId kLastRoomId = 999'999'999;

// Spreads a time by half either way, so that 10 seconds become 5 to 15 and the neighbours do not
// move in step.
Milliseconds roughly(Random& random, int seconds) {
  return random.between(seconds * kSecond / 2, seconds * kSecond * 3 / 2);
}

void vacate(Floor& floor, Neighbour& place) {
  Hall& hall = floor.hall();
  // Replaces the whole record, keeping just the seat number, so the next neighbour does not
  // inherit progress or awards.
  place = {.seat = place.seat, .changesAt = hall.now() + roughly(hall.random, floor.tables().room.vacantFor)};
}

}  // namespace

Amount shareOfScatter(const Machine& machine, int scatterOdds, int betRate) {
  // With odds of 5, a stake of 1000 and a roomShare of 10, the share is 5 * 1000 * 10 / 100 = 500.
  // It is reckoned from the receiver's stake, not the winner's.
  return scatterOdds * machine.stake(betRate) * machine.paytable().roomShare / 100;
}

Room::Room(Floor& floor, const Machine& machine)
    : betRate(floor.tables().room.betRates.front()),
      gameId_(machine.id()),
      ownSeat_(floor.hall().random.between(1, kSeats)) {
  renumber(floor.hall().random);
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (seat != ownSeat_) seatNewcomer(floor, neighbours_.emplace_back(Neighbour{.seat = seat}));
  }
}

void Room::renumber(Random& random) {
  id_ = random.between(kFirstRoomId, kLastRoomId);
}

// Expects an empty place, as it does not reset progress or awards itself. The ids of those already
// seated are passed along with the request for a new player.
void Room::seatNewcomer(Floor& floor, Neighbour& place) {
  Hall& hall = floor.hall();
  const RoomRules& rules = floor.tables().room;
  std::vector<PlayerId> present;
  for (const Neighbour& other : neighbours_) {
    if (other.player) present.push_back(other.player->id);
  }
  place.betRate = hall.random.pick(rules.betRates);
  const Amount stake = floor.machine(gameId_).stake(place.betRate);
  place.player = hall.computerPlayers.invent(hall.random, gameId_, stake, present);
  place.changesAt = hall.now() + roughly(hall.random, rules.stayFor);
  place.nextSpinAt = hall.now() + roughly(hall.random, rules.spinEvery);
}

void Room::vacateOneSeat(Floor& floor) {
  vacate(floor, neighbours_[floor.hall().random.below(neighbours_.size())]);
}

void Room::comeAndGo(Floor& floor) {
  for (Neighbour& place : neighbours_) {
    // Each place changes at most once a call, and its next change is counted from now, however
    // long it was overdue.
    if (floor.hall().now() < place.changesAt) continue;
    if (place.player) {
      vacate(floor, place);
    } else {
      seatNewcomer(floor, place);
    }
  }
}

int Room::play(Floor& floor, Milliseconds from, Milliseconds until) {
  const Machine& machine = floor.machine(gameId_);
  // Loaded once and passed on by reference, so a jackpot that one neighbour takes is already gone
  // for the next. The save after the loop keeps the result.
  Pools pools = floor.loadPools(machine);
  int scatterOdds = 0;
  for (Neighbour& neighbour : neighbours_) {
    // Overdue spins before the start are dropped, not made up for.
    neighbour.nextSpinAt = std::max(neighbour.nextSpinAt, from);
    while (neighbour.player && neighbour.nextSpinAt <= until) {
      scatterOdds += spinFor(floor, neighbour, pools);
      neighbour.nextSpinAt += roughly(floor.hall().random, floor.tables().room.spinEvery);
    }
  }
  floor.savePools(machine, pools);
  return scatterOdds;
}

int Room::spinFor(Floor& floor, Neighbour& neighbour, Pools& pools) {
  const Machine& machine = floor.machine(gameId_);
  Random& random = floor.hall().random;
  Player& player = *neighbour.player;
  // Sits the round out; play still sets the time of the next attempt.
  if (player.chips < machine.stake(neighbour.betRate)) return 0;

  const Payout payout = payOut(machine, machine.spin(random), neighbour.betRate, neighbour.progress, pools);
  Amount won = payout.win();
  if (payout.spin.cardLevel > 0) {
    // Nobody turns cards for a computer player, so the game is played to its end at once and its
    // prize joins the round's win.
    won += CardGame(floor.tables().cardLevels, payout.spin.cardLevel, payout.stake, random).playOut();
  }
  player.chips += won - payout.cost;
  player.countRound(gameId_, won);
  neighbour.won += won;
  if (payout.celebration != BonusType::None) neighbour.celebration = payout.celebration;

  if (payout.scatterWin > 0 && machine.paytable().roomShare > 0) {
    // A screen names the winner of a shared scatter only if their seat carries an award too.
    neighbour.award += payout.scatterWin;
    shareScatter(machine, payout.spin.scatterOdds, &neighbour);
  }
  // Returned as odds, not chips, because the human's share depends on their own bet rate.
  return payout.spin.scatterOdds;
}

void Room::shareScatter(const Machine& machine, int scatterOdds, const Neighbour* winner) {
  for (Neighbour& neighbour : neighbours_) {
    // The winner has the full prize already. FreePlay names no winner when the human wins, so
    // every seated neighbour gets a share.
    if (!neighbour.player || &neighbour == winner) continue;
    const Amount share = shareOfScatter(machine, scatterOdds, neighbour.betRate);
    neighbour.player->creditChips(share);
    neighbour.award += share;
  }
}

protocol::slots::SlotRoomInfo Room::info(Floor& floor, Player& player) const {
  const Machine& machine = floor.machine(gameId_);
  const Progression& progression = floor.hall().progression;
  protocol::slots::SlotRoomInfo info{.betRate = betRate,
                                     .jackpot = floor.loadPools(machine).amounts(machine, betRate)};
  // The player's own seat must stay first: FreePlay writes its results to the front of the list.
  info.seats.push_back({.no = ownSeat_, .user = progression.report(player)});
  for (const Neighbour& neighbour : neighbours_) {
    if (!neighbour.player) continue;
    info.seats.push_back({.no = neighbour.seat,
                          .user = progression.describe(*neighbour.player),
                          .scatterRoomed = neighbour.award,
                          .bonusesType = neighbour.celebration});
  }
  return info;
}

}  // namespace server::slots
