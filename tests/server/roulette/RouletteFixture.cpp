/*
 * Sends a player's roulette requests and keeps the latest room state in `info`, from which later
 * requests take the round number and the player's seat. A caller therefore sits down first, and
 * polls before betting on a new round.
 */
#include "server/roulette/RouletteFixture.h"

#include <algorithm>
#include <stdexcept>

namespace server::roulette {

using namespace std::chrono_literals;
using namespace protocol::roulette;

// A failed ASSERT ends only this method, so a caller goes on with the old `info` and `base`.
void RouletteFixture::sitDown(int gameId) {
  ASSERT_TRUE(join(gameId).ok());
  const auto reply = call<GetInfo>();
  ASSERT_TRUE(reply.ok());
  info = reply.info;
  base = reply.base;
}

// Throws instead of asserting, so that a failure also stops the methods that call it.
void RouletteFixture::poll() {
  const auto reply = call<GetRouletteInfo>();
  if (!reply.ok()) throw std::runtime_error(reply.msg.value_or("the poll failed"));
  info = reply.info;
}

void RouletteFixture::pollUntilBetting() {
  poll();
  // `startTime` counts from the poll just made, so the first poll must come before the wait.
  wait(std::chrono::milliseconds(info.startTime));
  poll();
  ASSERT_EQ(info.state, protocol::RouletteRoomState::Betting);
}

// A refused list still gets a good reply, and the bets returned are then the ones held before.
Bets RouletteFixture::bet(const Bets& bets) {
  const auto reply = call<Bet>({{{}, info.rounds}, bets, ownSeat().no});
  EXPECT_TRUE(reply.ok());
  return reply.bets;
}

void RouletteFixture::declareReady() {
  constexpr auto kReady = protocol::RouletteSeatState::Ready;
  EXPECT_EQ(call<ChangeState>({{}, kReady}).state, kReady);
}

std::optional<protocol::RouletteResult> RouletteFixture::askResult() {
  const auto reply = call<GetResult>({{}, info.rounds});
  EXPECT_TRUE(reply.ok());
  EXPECT_EQ(reply.state == protocol::RouletteResultState::Ready, reply.result.has_value());
  return reply.result;
}

Amount RouletteFixture::playRound(const Bets& bets) {
  pollUntilBetting();
  EXPECT_EQ(bet(bets), bets);
  declareReady();
  // `value()` throws if the round has no result yet, which is why the player declares ready first.
  const Amount win = ownWin(askResult().value());
  wait(6s);
  poll();
  return win;
}

Bets RouletteFixture::everyPocket(Amount stake) {
  Bets bets;
  for (int area = 101; area <= 138; ++area) bets.push_back({area, stake});
  return bets;
}

// The reference points into `info` and lasts only until the next poll or `sitDown` replaces it.
const protocol::RouletteSeat& RouletteFixture::ownSeat() const {
  for (const auto& seat : info.seats) {
    if (seat.user.id == me.account) return seat;
  }
  throw std::runtime_error("the player has no seat");
}

Amount RouletteFixture::ownWin(const protocol::RouletteResult& result) const {
  const auto found = std::ranges::find(result.seats, ownSeat().no, &protocol::SeatWin::no);
  if (found == result.seats.end()) throw std::runtime_error("the result lacks the player's seat");
  return found->winNum;
}

}  // namespace server::roulette
