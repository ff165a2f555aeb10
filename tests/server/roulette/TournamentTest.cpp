/*
 * Plays tournament matches and checks the entry fee, the count of rounds, the clock, the ranking
 * and the prize. The fixture catches prizes by replacing the hall's mail service, and some tests
 * write a winning score into the stored sitting so that the place is certain. Match time is
 * measured from `kStart`, and tests set or advance `now` to bring its end near. A match can end in
 * several ways, and the prize must come once in each.
 */
#include <algorithm>
#include <set>

#include "server/frame/Hall.h"
#include "server/roulette/RouletteFixture.h"
#include "server/roulette/Sitting.h"
#include "server/store/RecordStore.h"

namespace server::roulette {
namespace {

using namespace std::chrono_literals;
using namespace protocol::roulette;
using testing::ElementsAre;
using testing::IsEmpty;

class RouletteTournament : public RouletteFixture {
protected:
  RouletteTournament() {
    server().transact([this](Hall& hall) {
      // Prizes are only recorded here and not handed to the player, so they cannot disturb the
      // chip sums.
      hall.services.sendMail = [this](Player&, const Letter& letter) {
        prizes.push_back(letter.goods.at(0));
      };
    });
    sitDown(kTournament);
  }

  void playAllRounds() {
    for (int round = 0; round < terms.maxRound; ++round) playRound({});
  }

  // Works only once a match has begun, as it writes to the match in the stored sitting. `info`
  // shows the new sum only after a later poll.
  void takeTheLead() {
    const PlayerId id = player().id;
    server().transact([id](Hall& hall) {
      RecordStore<Sitting> sittings(hall.database, "roulette");
      Sitting sitting = sittings.load(id);
      sitting.match->won = 100'000'000;
      sittings.save(id, sitting);
    });
  }

  ItemAmount firstPrize() { return call<GetRankReawrd>().wins.value().at(0).item; }
  Amount spent() { return chipsAtStart - player().chips; }

  // This and the two members below are set before the constructor's body sits the player down, so
  // the balance is the one before the entry fee. `cost` is read from `terms` and must stay
  // declared after it.
  const Amount chipsAtStart = player().chips;
  const protocol::MatchTerms terms =
      call<protocol::GetGameInfo>({{}, kTournament}).info.value().others.match.value();
  const Amount cost = terms.cost.value().num;
  std::vector<ItemAmount> prizes;
};

TEST_F(RouletteTournament, ChargesTheListedEntryOnceWhileRoundsAreLeft) {
  EXPECT_EQ(info.matchTime, terms.time);
  EXPECT_EQ(info.matchRoundMax, terms.maxRound);
  playRound({});

  restart();
  enter(me);
  sitDown(kTournament);
  // The round was played without bets, so the entry fee is the only thing that can have changed
  // the balance.
  EXPECT_EQ(spent(), cost);
  EXPECT_EQ(info.matchRound, terms.maxRound - 1);
  // The clock runs on through the restart, while the round played before it is counted off.
  EXPECT_EQ(info.matchTime, terms.time - (now - kStart));
}

TEST_F(RouletteTournament, CountsARoundOffOnlyWhenTheNextOpens) {
  playRound(everyPocket(100));
  // The round is paid, 36 * 100 = 3600, yet still counts as left until betting opens again.
  EXPECT_EQ(info.matchRound, terms.maxRound);
  EXPECT_EQ(info.matchWinNum, 3600);
  pollUntilBetting();
  EXPECT_EQ(info.matchRound, terms.maxRound - 1);
}

TEST_F(RouletteTournament, RanksEveryEntrantByWinnings) {
  // The two rounds win 3600 and 7200, so the ranking must show 10,800 for the player.
  const Amount won = playRound(everyPocket(100)) + playRound(everyPocket(200));
  const auto reply = call<GetRank>();
  const auto& ranking = reply.rank.value();
  EXPECT_GT(ranking.size(), info.seats.size());
  EXPECT_TRUE(std::ranges::is_sorted(ranking, std::greater<>(), &protocol::RankEntry::win));
  std::set<std::string> people;
  for (const auto& entry : ranking) people.insert(entry.user.id);
  EXPECT_EQ(people.size(), ranking.size());

  EXPECT_EQ(reply.user.value().win, won);
  EXPECT_EQ(reply.user.value().rank, ownSeat().matchRank);
  for (const auto& seat : info.seats) {
    // Ranks start at 1 and positions in the list at 0.
    EXPECT_EQ(ranking.at(seat.matchRank.value() - 1).user.id, seat.user.id);
  }
}

TEST_F(RouletteTournament, PlayingOnKeepsTheClockAndTheWinningsAndIsRefusedToThePoor) {
  takeTheLead();
  playAllRounds();
  const Amount won = info.matchWinNum;

  // One chip short of the fee. The refusal leaves the player in the match, so the ranking can
  // still be asked for.
  editPlayer([this](Player& poor) { poor.chips = cost - 1; });
  EXPECT_EQ(join(kTournament).flag, protocol::Flag::CannotPayEntry);
  EXPECT_TRUE(call<GetRank>().ok());

  editPlayer([this](Player& solvent) { solvent.chips = cost; });
  sitDown(kTournament);
  // The second fee takes the whole balance and buys a full set of rounds, but no new time. No
  // prize is due, since the match goes on.
  EXPECT_EQ(player().chips, 0);
  EXPECT_EQ(info.state, protocol::RouletteRoomState::Betting);
  EXPECT_EQ(info.matchRound, terms.maxRound);
  EXPECT_EQ(info.matchTime, terms.time - (now - kStart));
  EXPECT_EQ(info.matchWinNum, won);
  EXPECT_THAT(prizes, IsEmpty());
}

TEST_F(RouletteTournament, PayingAtTheLastMomentEndsTheMatchAndBeginsAnother) {
  takeTheLead();
  playAllRounds();
  // With one second left the fee no longer extends the old match: that one pays its prize, and the
  // same fee opens a new match with a full clock and no winnings.
  now = kStart + terms.time - 1000;
  sitDown(kTournament);
  EXPECT_THAT(prizes, ElementsAre(firstPrize()));
  EXPECT_EQ(info.matchTime, terms.time);
  EXPECT_EQ(info.matchWinNum, 0);
  EXPECT_EQ(spent(), 2 * cost);
}

TEST_F(RouletteTournament, FinishesTheRoundInWhichTimeRunsOutAndPaysThePrizeOnce) {
  const ItemAmount prize = firstPrize();
  takeTheLead();
  playRound({});
  const Amount won = info.matchWinNum;
  now = kStart + terms.time - 1000;
  // This poll comes one second before the end and the wait goes one second past it. The round is
  // still played out, and its 3600 counts towards the match.
  poll();
  wait(2s);
  playRound(everyPocket(100));
  EXPECT_EQ(info.matchTime, 0);
  EXPECT_EQ(info.matchWinNum, won + 3600);
  EXPECT_THAT(prizes, ElementsAre(prize));

  call<ExitGame>();
  call<protocol::GetLobbyInfo>();
  EXPECT_THAT(prizes, ElementsAre(prize));
}

TEST_F(RouletteTournament, AClientThatMissedTheLastRoundGetsOneToWatch) {
  playAllRounds();
  // No round is left, so the bet is not taken, but the room still opens a round and gives its
  // result.
  pollUntilBetting();
  EXPECT_EQ(info.matchRound, 0);
  EXPECT_THAT(bet({{kRed, 500}}), IsEmpty());
  EXPECT_TRUE(askResult());
}

TEST_F(RouletteTournament, AnAbandonedMatchPaysWhenItsTimeIsUp) {
  const ItemAmount prize = firstPrize();
  takeTheLead();
  call<protocol::GetLobbyInfo>();
  EXPECT_THAT(prizes, IsEmpty());
  // The whole match time passes while the player is away, and the prize comes after the return.
  now += terms.time;
  enter(me);
  call<protocol::GetLobbyInfo>();
  EXPECT_THAT(prizes, ElementsAre(prize));
}

TEST_F(RouletteTournament, LeavingEarlyRanksThePlayerAgainstFinishedRivals) {
  // The match holds only 36 in winnings, as the lead is not set by hand here, and leaving with
  // that must bring no prize.
  playRound(everyPocket(1));
  call<ExitGame>();
  EXPECT_THAT(prizes, IsEmpty());
}

}  // namespace
}  // namespace server::roulette
