/*
 * Tests the wheel by itself and then a free play table through its rounds: betting, closing, the
 * result, the payout and the pause before the next round. Time moves only as the tests wait, so
 * each stage is met at a chosen moment. Chips are compared with the balance from before the player
 * sat down, which shows stakes taken, returned and paid.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "server/frame/Hall.h"
#include "server/roulette/House.h"
#include "server/roulette/RouletteFixture.h"

namespace server::roulette {
namespace {

using namespace std::chrono_literals;
using namespace protocol::roulette;
using protocol::RouletteRoomState;
using protocol::RouletteSeatState;
using testing::IsEmpty;

TEST(RouletteWheel, EveryPocketComesUpAboutEquallyOften) {
  constexpr int kEach = 1000;
  std::array<int, protocol::kPocketCount> counts{};
  // The fixed seed makes the counts the same on each run, so the test cannot fail by chance.
  Random random(1);
  for (int spin = 0; spin < kEach * protocol::kPocketCount; ++spin) ++counts.at(spinWheel(random));
  double chiSquare = 0;
  // A pocket that came up 1100 times instead of 1000 adds 100 * 100 / 1000 = 10 to the sum.
  for (const int count : counts) chiSquare += (count - kEach) * (count - kEach) / double{kEach};
  EXPECT_LT(chiSquare, 90);  // A fair wheel exceeds this about three times in a million.
}

class RouletteRound : public RouletteFixture {
protected:
  RouletteRound() { sitDown(kFreePlay); }

  void waitMs(Milliseconds time) { wait(std::chrono::milliseconds(time)); }
  Amount gain() { return player().chips - chipsAtStart; }

  // Member initializers run before the constructor's body, so this is read before `sitDown`.
  const Amount chipsAtStart = player().chips;
};

TEST_F(RouletteRound, EachListOfBetsReplacesTheLast) {
  bet({{101, 1000}, {kRed, 5000}});
  EXPECT_EQ(gain(), -6000);
  // Had the first 6000 not come back, the balance would be lower than the start less `maxChips`.
  // This request also leaves out the seat number that `bet` sends.
  const auto reply = call<Bet>({{{}, info.rounds}, {{kBlack, base.maxChips}}});
  EXPECT_EQ(reply.user.value().chips, chipsAtStart - base.maxChips);
  EXPECT_THAT(bet({}), IsEmpty());
  EXPECT_EQ(gain(), 0);
}

TEST_F(RouletteRound, RefusedListsLeaveTheHeldBets) {
  const Bets held{{101, 1000}};
  bet(held);
  // In turn: an area that does not exist, a stake of zero, a negative stake that brings the total
  // to zero, the same area twice, a total one above the limit, and a huge stake. Each list is
  // refused whole, even where its first bet alone would be good.
  const Bets refused[] = {
      {{kRed, 1000}, {139, 1000}},          {{kRed, 0}},
      {{kRed, 5000}, {kBlack, -5000}},      {{kRed, 1000}, {kRed, 1000}},
      {{kRed, base.maxChips}, {kBlack, 1}}, {{kRed, protocol::kLargestNumber}},
  };
  for (const Bets& bets : refused) EXPECT_EQ(bet(bets), held) << protocol::toJsonText(bets);
  EXPECT_EQ(call<Bet>({{{}, info.rounds + 1}, {{kRed, 1000}}}).bets, held);
  EXPECT_EQ(gain(), -1000);

  // The 1000 already staked counts towards a new list, so 500 in hand allow 1500 but not 1501.
  editPlayer([](Player& poor) { poor.chips = 500; });
  EXPECT_EQ(bet({{kRed, 1501}}), held);
  const Bets allIn{{kRed, 1500}};
  EXPECT_EQ(bet(allIn), allIn);

  // From here on the bets are fixed: neither another list nor an empty one changes them, before or
  // after the result is asked for.
  declareReady();
  EXPECT_EQ(bet(held), allIn);
  askResult();
  EXPECT_EQ(bet({}), allIn);
}

TEST_F(RouletteRound, RivalsLayTheirBetsAndAreReadyOnePollBeforeTheDeadline) {
  const auto early = call<GetBetInfo>({{}, info.rounds}).bets;
  ASSERT_EQ(early.size(), info.seats.size());
  for (const auto& seat : early) EXPECT_THAT(seat.bets, IsEmpty());

  // Stops three seconds short of the deadline, when the rivals have bet but the round is still
  // open. The player has not declared ready, so there is no result yet.
  waitMs(info.betTime - 3000);
  poll();
  for (const auto& seat : info.seats) {
    EXPECT_EQ(seat.state == RouletteSeatState::Ready, seat.no != ownSeat().no);
  }
  for (const auto& seat : call<GetBetInfo>({{}, info.rounds}).bets) {
    EXPECT_EQ(seat.bets.empty(), seat.no == ownSeat().no);
    EXPECT_LE(totalOf(seat.bets), base.maxChips);
  }
  EXPECT_FALSE(askResult());
}

TEST_F(RouletteRound, StillSaysBettingJustAfterTheDeadline) {
  // Three seconds past the deadline the room still reports betting, with no time left, and five
  // seconds past it is closed. The result is then there although the player never declared ready.
  waitMs(info.betTime + 3000);
  poll();
  EXPECT_EQ(info.state, RouletteRoomState::Betting);
  EXPECT_EQ(info.betTime, 0);

  wait(2s);
  poll();
  EXPECT_EQ(info.state, RouletteRoomState::Closed);
  EXPECT_TRUE(askResult());
}

TEST_F(RouletteRound, PaysOnceAndOnlyAfterTheBallHasLanded) {
  std::vector<Round> recorded;
  server().transact([&](Hall& hall) {
    hall.events.roundPlayed.listen([&](Player&, const Round& round) { recorded.push_back(round); });
  });
  bet(everyPocket(1000));
  declareReady();
  const auto result = askResult().value();
  EXPECT_EQ(ownWin(result), 36'000);

  wait(4s);
  poll();
  // Four seconds after the result the stake of 38,000 is gone and the win is not yet credited. One
  // second later the 36,000 is in, which leaves a loss of 2000.
  EXPECT_EQ(ownSeat().user.chips, chipsAtStart - 38'000);
  wait(1s);
  poll();
  EXPECT_EQ(ownSeat().user.chips, chipsAtStart - 2000);
  EXPECT_EQ(askResult().value().resultNum, result.resultNum);

  // A round without bets changes no chips and is not reported to `roundPlayed`, hence the single
  // record below.
  playRound({});
  call<ExitGame>();
  EXPECT_EQ(gain(), -2000);
  EXPECT_GT(player().exp, 0);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].gameId, kFreePlay);
  EXPECT_EQ(recorded[0].stake, 38'000);
  EXPECT_EQ(recorded[0].won, 36'000);
}

TEST_F(RouletteRound, ThePauseOutlastsThePayoutEvenWhenTheResultWasAskedForTwice) {
  const PayTable pays(
      protocol::Table<protocol::BetKind>::load("res" / std::filesystem::path(protocol::BetKind::kTable)));
  for (int round = 1; round <= 10; ++round) {
    ASSERT_EQ(info.rounds, round);
    bet({{kRed, 1000}});
    declareReady();
    const auto shown = call<GetBetInfo>({{}, round}).bets;
    askResult();
    wait(5s);
    const auto result = askResult().value();

    // The least time the room must stay closed, counted from the second request for the result:
    // 10,620 ms plus 2000 for each winning seat. With three winners that is 16,620 ms.
    Milliseconds display = 10'620;
    ASSERT_EQ(result.seats.size(), shown.size());
    for (const auto& seat : result.seats) {
      const Bets& bets = std::ranges::find(shown, seat.no, &protocol::SeatBets::no)->bets;
      EXPECT_EQ(seat.winNum, pays.payout(bets, result.resultNum));
      if (seat.winNum > 0) display += 2000;
    }
    waitMs(display);
    poll();
    EXPECT_EQ(info.state, RouletteRoomState::Closed);
    EXPECT_EQ(info.rounds, round);

    // However late the next poll comes, it finds a whole betting period.
    waitMs(500 * round);
    poll();
    EXPECT_EQ(info.state, RouletteRoomState::Betting);
    EXPECT_EQ(info.betTime, info.betTimeMax);
  }
}

TEST_F(RouletteRound, AnOpenStakeIsReturnedAndAClosedOnePlayedHoweverThePlayerLeaves) {
  const std::pair<const char*, std::function<void()>> waysOut[] = {
      {"exit", [this] { call<ExitGame>(); }},
      {"another table", [this] { join(102); }},
      {"lobby", [this] { call<protocol::GetLobbyInfo>(); }},
      {"restart", [this] { restart(), enter(me); }},
  };
  // Covering all pockets with 1 costs 38 and wins 36, so the change tells what became of the
  // stake: 0 means returned, -2 means played and paid, and -38 would mean lost. The one minute
  // wait closes the bets by time alone.
  const std::pair<std::function<void()>, Amount> moments[] = {
      {[] {}, 0},
      {[this] { wait(1min); }, -2},
      {[this] { declareReady(); }, -2},
      {[this] { declareReady(), askResult(); }, -2},
  };
  for (const auto& [name, leave] : waysOut) {
    for (const auto& [reach, change] : moments) {
      editPlayer([](Player& novice) { novice.exp = 0; });  // A level's reward would blur the sums.
      const Amount before = player().chips;
      sitDown(kFreePlay);
      bet(everyPocket(1));
      reach();
      leave();
      EXPECT_EQ(player().chips - before, change) << name;
      // Leaving again must neither return nor pay the stake a second time.
      leave();
      EXPECT_EQ(player().chips - before, change) << name << ", twice";
    }
  }
}

TEST_F(RouletteRound, OrdersOfAnEarlierRoomDoNotReachTheNewOne) {
  const Session earlier = me;
  sitDown(kFreePlay);
  EXPECT_FALSE(callAs<Bet>(earlier, {{{}, info.rounds}, {{kRed, 1000}}}).ok());
  // The old session may still exit, but that must not take the player out of the new room.
  EXPECT_TRUE(callAs<ExitGame>(earlier).ok());
  EXPECT_TRUE(call<GetRouletteInfo>().ok());
  // A free play table has no ranking to give.
  EXPECT_FALSE(call<GetRank>().ok());
}

}  // namespace
}  // namespace server::roulette
