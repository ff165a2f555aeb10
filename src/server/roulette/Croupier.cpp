/*
 * Moves a table's turn from Settled to Betting, to Spinning and back to Settled, judging by the
 * clock whenever an order arrives. The turn lives in the sitting, so a Croupier can be made afresh
 * for each call. Stakes leave the player's chips when bets are placed; the result is fixed in
 * spin, but winnings are credited only in pay.
 */
#include "server/roulette/Croupier.h"

#include <algorithm>

#include "server/roulette/Company.h"
#include "server/roulette/Tournament.h"

namespace server::roulette {
namespace {

/// A client counts in frames and may reach the deadline this much early. Turned away, it would wait a second.
constexpr Milliseconds kClockSlack = 100;

}  // namespace

void Croupier::catchUp() {
  // The grace after the deadline leaves the client time to fetch the result itself, which spins
  // sooner.
  if (isBetting() && house_.now() >= turn_.deadline + house_.style.timing.grace) spin();
  if (turn_.phase == Turn::Phase::Spinning && house_.now() >= turn_.paysAt) pay();
}

void Croupier::openBettingIfDue() {
  if (turn_.phase == Turn::Phase::Settled && house_.now() >= turn_.endsAt) openBetting();
}

void Croupier::placeBets(int round, const Bets& bets) {
  if (round != turn_.number || !isBetting() || turn_.ready || turn_.forShow) return;
  // Chips already staked count as available, since the new list replaces the old. With 900 chips
  // and 100 staked, a new list of 300 leaves 700.
  const Amount means = player_.chips + totalOf(turn_.bets);
  if (!house_.pays.accepts(bets, std::min(means, house_.table.base.maxChips))) return;
  player_.chips = means - totalOf(bets);
  turn_.bets = bets;
}

void Croupier::declareReady() {
  if (!isBetting()) return;
  turn_.ready = true;
  // Nobody should have to wait for a computer.
  for (Rival& rival : sitting_.rivals) rival.readyAt = std::min(rival.readyAt, house_.now());
}

std::optional<protocol::RouletteResult> Croupier::fetchResult(int round) {
  if (round != turn_.number) return std::nullopt;
  if (isBetting() && isBettingOver()) spin();
  // Each fetch restarts the pause. Once the round is settled only endsAt still matters, as catchUp
  // pays in the Spinning phase alone.
  if (turn_.result) startPause();
  return turn_.result;
}

// The order matters: a closed round is spun and then paid at once, without waiting for paysAt.
// Only a round still open gets its stake back. The number survives the reset, so the next round
// gets a new one.
void Croupier::clearTable() {
  if (isBetting() && isBettingOver()) spin();
  if (turn_.phase == Turn::Phase::Spinning) pay();
  if (isBetting()) player_.creditChips(totalOf(turn_.bets));
  turn_ = {.number = turn_.number};
}

bool Croupier::isBettingOver() const {
  return turn_.ready || house_.now() + kClockSlack >= turn_.deadline;
}

void Croupier::openBetting() {
  // A client leaves a match only at the end of a round that it has shown. Should it have missed the last one,
  // it gets another to watch.
  const std::optional<Match>& match = sitting_.match;
  // A round for show has no betting time, takes no bets and moves no money.
  const bool forShow = match && (match->over || match->roundsLeft == 0);
  turn_ = {
      .number = turn_.number + 1,
      .phase = Turn::Phase::Betting,
      .forShow = forShow,
      .matchRounds = match ? match->roundsLeft : 0,
      .deadline = house_.now() + (forShow ? 0 : house_.style.timing.betTime),
  };
  // Done before the bets are planned, so a newcomer plays this round too.
  letRivalsComeAndGo(house_, sitting_);
  for (Rival& rival : sitting_.rivals) {
    rival.bets.clear();
    if (!forShow) rival.planRound(house_);
  }
}

void Croupier::spin() {
  const int pocket = spinWheel(house_.hall.random);
  protocol::RouletteResult result{pocket, {{sitting_.seatNo, house_.pays.payout(turn_.bets, pocket)}}};
  for (const Rival& rival : sitting_.rivals) {
    if (rival.isSeated()) result.seats.push_back({rival.no, house_.pays.payout(rival.bets, pocket)});
  }
  turn_.result = std::move(result);
  turn_.phase = Turn::Phase::Spinning;
  startPause();
}

void Croupier::startPause() {
  const Timing& timing = house_.style.timing;
  const auto winners = std::ranges::count_if(turn_.result->seats, [](auto seat) { return seat.winNum > 0; });
  turn_.paysAt = house_.now() + timing.reveal;
  // With a pause of 5000 and 1000 per winner, two winning seats make it 7000.
  turn_.endsAt = house_.now() + timing.pause + winners * timing.pausePerWinner;
}

void Croupier::pay() {
  turn_.phase = Turn::Phase::Settled;
  if (turn_.forShow) return;

  const int pocket = turn_.result->resultNum;
  const Amount win = house_.pays.payout(turn_.bets, pocket);
  player_.creditChips(win);
  if (!turn_.bets.empty()) house_.hall.recordRound(player_, {sitting_.gameId, totalOf(turn_.bets), win});
  for (Rival& rival : sitting_.rivals) rival.collect(house_, pocket);

  if (!sitting_.match) return;
  Match& match = *sitting_.match;
  match.won += win;
  --match.roundsLeft;
  ++match.roundsPlayed;
  // Running out of rounds does not end the match here, so rejoinMatch can sell more while time
  // remains.
  if (house_.now() >= match.endsAt) endMatch(house_, sitting_, player_);
}

}  // namespace server::roulette
