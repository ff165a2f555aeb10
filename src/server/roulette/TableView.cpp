/*
 * Turns the stored sitting into replies for the client, without changing the sitting. Phase and
 * deadlines are read as they stand, while rivals' readiness and bets are worked out for the
 * current time. Stored moments leave here as milliseconds remaining, so each reply holds only for
 * the instant it was built.
 */
#include "server/roulette/TableView.h"

#include <algorithm>

#include "server/roulette/Tournament.h"

namespace server::roulette {

using protocol::RouletteRoomState;
using protocol::RouletteSeatState;

protocol::RouletteRoomInfo TableView::roomInfo() const {
  protocol::RouletteRoomInfo info{
      .state = isBetting() ? RouletteRoomState::Betting : RouletteRoomState::Closed,
      .rounds = turn_.number,
      .startTime = timeUntil(turn_.endsAt),
      .betTime = betTime(),
      .betTimeMax = house_.style.timing.betTime,
  };
  info.seats.push_back(seat(sitting_.seatNo, turn_.ready, player_));
  // seat() fills in describe(), as for everyone, and the player's own entry is then overwritten
  // with report().
  info.seats.back().user = house_.hall.progression.report(player_);
  for (const Rival& rival : sitting_.rivals) {
    if (rival.isSeated()) info.seats.push_back(seat(rival.no, rival.isReady(house_.now()), rival.person));
  }
  // The player was added first whatever their seat number, so the order has to be restored.
  std::ranges::sort(info.seats, {}, &protocol::RouletteSeat::no);

  if (sitting_.match) {
    info.matchTime = timeUntil(sitting_.match->endsAt);
    // The client takes one off when it has shown the round.
    info.matchRound = turn_.matchRounds;
    // Relies on the table's terms having match rules whenever the sitting has a match.
    info.matchRoundMax = house_.table.match->rounds;
    info.matchWinNum = sitting_.match->won;
  }
  return info;
}

protocol::roulette::GetBetInfo::Reply TableView::bets() const {
  std::vector<protocol::SeatBets> seats{{sitting_.seatNo, turn_.bets}};
  for (const Rival& rival : sitting_.rivals) {
    if (rival.isSeated()) seats.push_back({rival.no, rival.betsDown(house_.now())});
  }
  return {{}, std::move(seats), betTime()};
}

protocol::roulette::GetRank::Reply TableView::ranking() const {
  protocol::roulette::GetRank::Reply reply;
  auto& entries = reply.rank.emplace();
  for (const Standing& standing : standings(sitting_, player_)) {
    entries.push_back({standing.rank, house_.hall.progression.describe(*standing.person), standing.won});
    if (standing.person == &player_) reply.user = entries.back();
  }
  return reply;
}

Milliseconds TableView::timeUntil(Milliseconds moment) const {
  // A moment already past gives 0: at 5000, the moment 7000 gives 2000 and 4000 gives 0.
  return std::max<Milliseconds>(moment - house_.now(), 0);
}

protocol::RouletteSeat TableView::seat(int no, bool ready, const Player& person) const {
  protocol::RouletteSeat seat{
      .no = no,
      .state = ready || !isBetting() ? RouletteSeatState::Ready : RouletteSeatState::Betting,
      .user = house_.hall.progression.describe(person),
  };
  // The ranking is built and sorted afresh for each seat, from the same data, so the ranks agree
  // within a reply.
  if (sitting_.match) seat.matchRank = rankOf(standings(sitting_, player_), person);
  return seat;
}

}  // namespace server::roulette
