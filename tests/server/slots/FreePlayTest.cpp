/*
 * Plays the slot machines through the server: balances, refusals, pools, the scatter hunt, free
 * spins, neighbours and the idle limit. `betFor` makes a spin end in a chosen outcome, while a
 * plain `bet` leaves it to the machine. Most tests sit down first and then compare replies with
 * the player's stored balance.
 */
#include <set>

#include "server/players/GameCatalog.h"
#include "server/slots/SlotFixture.h"
#include "server/slots/SlotTables.h"

namespace server::slots {
namespace {

using FreePlayTest = SlotFixture;

std::vector<int> tiersOf(const SlotRoomInfo& info) {
  std::vector<int> tiers;
  for (const JackpotPool& pool : info.jackpot) tiers.push_back(pool.id);
  return tiers;
}

// The pools and the hunt are the machine's, whatever the theme.
TEST_F(FreePlayTest, EveryThemeHasItsOwnPoolsAndKeepsExactAccounts) {
  const auto machines = protocol::Table<MachineRow>::load("res/server/slots/machines.json");
  for (const int game : slotThemes()) {
    SCOPED_TRACE(game);
    const MachineRow& machine = *machines.find(game);
    std::vector<int> expected;
    // The room must list the pools in the same order as the machine's row.
    for (const MachineRow::Pool& pool : machine.pools) expected.push_back(pool.id);
    const bool hasHunt = machine.huntSeed > 0;
    const auto room = sitDown(game);
    EXPECT_EQ(tiersOf(*room.info), expected);
    EXPECT_EQ(room.otherInfo.has_value(), hasHunt);
    EXPECT_EQ(base.bets.at(4), 10);

    Amount chips = ownSeat(*room.info).user.chips;
    // Whether the coming spin is free. It is taken from the reply before it, as `freeSpin` counts
    // the spins still left.
    bool isFree = false;
    for (int spin = 0; spin < 30; ++spin) {
      const auto reply = bet(2);
      const Amount jackpot = reply.jackpotl.value().chips.value_or(0);
      // All that a spin can pay is added and the stake taken off, unless the spin was free. The
      // sum must match the seat after each spin, so an error shows at the spin that made it.
      chips += reply.winNum + reply.info.scatter + jackpot - (isFree ? 0 : stake(2));
      ASSERT_EQ(ownSeat(reply.info).user.chips, chips);
      EXPECT_EQ(reply.winNum > 0, !reply.winInfo.empty());
      EXPECT_EQ(reply.otherInfo.has_value(), hasHunt);
      // A waiting card game would answer the next bet with this same spin and charge nothing,
      // which would upset the sum.
      if (reply.cue->flop > 0) break;
      isFree = reply.info.freeSpin > 0;
    }
    EXPECT_EQ(player().chips, chips);
  }
}

TEST_F(FreePlayTest, SendsTextIdsAndAnEmptyJackpot) {
  sitDown(2);
  stageSpin(server(), me.account, gameId, Outcome::Loss);
  // Posted by hand to see the reply as text, since a parsed reply would hide whether ids are
  // strings and whether an empty jackpot is sent as an object.
  const auto reply =
      post(me.roomUrl, "bet",
           protocol::toJsonText(Bet::Request{{{me.account, me.token}, me.roomID}, 1, base.lines}));
  EXPECT_THAT(reply.text(),
              testing::AllOf(testing::HasSubstr(R"("jackpotl":{})"), testing::HasSubstr(R"("result":[[")")));
}

TEST_F(FreePlayTest, RefusesWhatIsNotOfferedOrCannotBePaid) {
  sitDown(2);
  // Exactly the price of a spin at rate 2. Of the cases below, the last costs more than that, and
  // the others ask for a rate or a number of lines that is not offered.
  editPlayer([this](Player& player) { player.chips = stake(2); });
  for (const auto& [rate, lines] :
       {std::pair{4, base.lines}, {0, base.lines}, {-1, base.lines}, {1, 1}, {3, base.lines}}) {
    EXPECT_FALSE(call<Bet>({{}, rate, lines}).ok()) << rate << " on " << lines;
  }
  EXPECT_FALSE(poll(4).ok());
  EXPECT_EQ(player().chips, stake(2));
  // A refused bet must not count as a round played.
  EXPECT_EQ(player().statistics.front().allRound, 0);

  EXPECT_TRUE(betFor(Outcome::Loss, 2).ok());
  EXPECT_EQ(player().chips, 0);
}

TEST_F(FreePlayTest, ALateExitDoesNotFreeTheNextSeat) {
  sitDown(1);
  const Session earlier = me;
  sitDown(2);
  EXPECT_TRUE(callAs<ExitGame>(earlier).ok());
  // The old session can still say goodbye but can do nothing else, and its exit leaves the new
  // seat alone.
  EXPECT_FALSE(callAs<GetInfo>(earlier).ok());
  EXPECT_TRUE(bet().ok());
  EXPECT_TRUE(call<ExitGame>().ok());
  EXPECT_FALSE(bet().ok());
}

TEST_F(FreePlayTest, RoundsEarnExperienceAndTheLevelUpIsToldOnce) {
  editPlayer([](Player& player) { player.level = 1; });
  sitDown(2);
  // Counts the bet that brings the level up as well: if the third bet does it, `spins` is 3. The
  // loop gives up at 100.
  int spins = 1;
  while (spins < 100 && !ownSeat(bet().info).user.lvUpRewards) ++spins;
  const auto user = ownSeat(poll().info).user;
  EXPECT_EQ(user.lv, 2);
  EXPECT_FALSE(user.lvUpRewards);
  EXPECT_EQ(user.statisticsInfo.value().at(1).gameId, 2);
  EXPECT_EQ(user.statisticsInfo.value().at(1).allRound, spins);
}

TEST_F(FreePlayTest, APoolGrowsIsPaidAtTheWinnersRateAndStartsAgain) {
  const Amount first = sitDown(2).info->jackpot.front().chips;
  const Amount shown = poll(10).info.jackpot.front().chips;
  // The pool is shown at the rate asked for, so rate 10 multiplies it by ten. Anything above that
  // is what it has grown since.
  EXPECT_GT(shown, first * 10);

  const auto reply = betFor(Outcome::TopJackpot, 10);
  EXPECT_EQ(reply.jackpotl->id, 1);
  // The win lies above the amount shown because the pool kept growing, but by less than one stake.
  EXPECT_GT(reply.jackpotl->chips, shown);
  EXPECT_LT(reply.jackpotl->chips, shown + stake(10));
  EXPECT_EQ(reply.info.jackpot.front().chips, 1500 * stake(10));
  EXPECT_EQ(reply.bigWin, 0);
}

TEST_F(FreePlayTest, ScattersLeadTheHuntToAJackpotOfWhatWasFed) {
  const Amount seed = sitDown(5).otherInfo.value().scatterJackpot.value();
  EXPECT_GT(seed, 0);
  const auto fed = betFor(Outcome::Loss, 10).otherInfo.value();
  EXPECT_EQ(fed.huntedCurrent, 0);
  const auto step = betFor(Outcome::Scatter);
  EXPECT_EQ(step.otherInfo->huntedCurrent, step.result.count(kScatterSymbol));
  // The bet at rate 10 fed ten shares and this one adds a single share, hence 11/10: a growth of
  // 100 above the seed becomes 110.
  EXPECT_EQ(step.otherInfo->scatterJackpot, seed + (*fed.scatterJackpot - seed) * 11 / 10);
  EXPECT_FALSE(step.jackpotl->chips);

  const auto end = betFor(Outcome::ScatterJackpot);
  EXPECT_GT(end.info.scatter, 0);
  EXPECT_GT(end.jackpotl->chips, step.otherInfo->scatterJackpot);
  EXPECT_EQ(end.otherInfo->huntedCurrent, 0);
  // Winning the hunt starts it afresh, with no scatters counted and the pool back at its seed.
  EXPECT_EQ(end.otherInfo->scatterJackpot, seed);
}

TEST_F(FreePlayTest, FreeSpinsOutlastARestartCostNothingAndKeepTheirRate) {
  sitDown(1011);
  const auto award = betFor(Outcome::FreeSpins, 2);
  EXPECT_GE(award.result.count(kScatterSymbol), 3);
  EXPECT_EQ(award.info.scatter, 0);
  ASSERT_EQ(award.info.freeSpin, award.info.isfreeSpin);

  call<ExitGame>();
  restart();
  // With no chips left, a spin that cost anything would be refused.
  editPlayer([](Player& player) { player.chips = 0; });
  EXPECT_EQ(sitDown(1011).info->freeSpin, award.info.isfreeSpin);
  EXPECT_EQ(base.betRate, 2);
  // After an award of 10 spins this expects 9 down to 1 left, and the spin after the loop brings
  // it to 0.
  for (int left = award.info.isfreeSpin - 1; left > 0; --left)
    EXPECT_EQ(betFor(Outcome::Loss).info.freeSpin, left);

  const auto last = betFor(Outcome::LineWin, 10);
  EXPECT_EQ(last.info.freeSpin, 0);
  // Rate 10 was asked for, but the free spin is paid at rate 2, the rate at which it was won.
  EXPECT_EQ(last.winNum, last.odds * base.chips * 2);
  EXPECT_EQ(player().chips, last.winNum);
}

TEST_F(FreePlayTest, NeighboursComeGoAndShareTheirScattersOnce) {
  sitDown(4);
  Amount chips = player().chips;
  std::set<std::string> met;
  int shares = 0;
  for (int polls = 0; polls < 300; ++polls) {
    // Alternates between rates 1 and 2, so a share must be credited correctly whichever one is
    // shown.
    const auto info = poll(1 + polls % 2).info;
    const Amount share = ownSeat(info).scatterRoomed;
    chips += share;
    ASSERT_EQ(ownSeat(info).user.chips, chips);

    std::set<int> seats;
    bool namesWinner = false;
    for (const SlotSeat& seat : info.seats) {
      EXPECT_TRUE(seat.no >= 1 && seat.no <= kSeats && seats.insert(seat.no).second);
      met.insert(seat.user.id);
      namesWinner |= seat.bonusesType == BonusType::Scatter && seat.scatterRoomed > 0;
    }
    // A share comes exactly when some seat is named as the scatter winner.
    EXPECT_EQ(namesWinner, share > 0);
    if (share == 0) continue;
    ++shares;
    // The next reply must no longer carry the share, or a client would show it twice.
    for (const SlotSeat& seat : call<GetBetRateInfo>({{}, 1}).info.seats) {
      EXPECT_EQ(seat.scatterRoomed, 0);
      EXPECT_EQ(seat.bonusesType, BonusType::None);
    }
  }
  EXPECT_GT(shares, 1);
  EXPECT_GT(met.size(), 8U);

  const auto won = betFor(Outcome::Scatter).info;
  // When the player wins the scatters, each neighbour gets a share and the player's own seat shows
  // none.
  for (const SlotSeat& seat : won.seats) EXPECT_EQ(seat.scatterRoomed > 0, seat.user.id != me.account);
}

TEST_F(FreePlayTest, AnIdlePlayerIsWarnedAndThenExpelled) {
  sitDown(2);
  wait(290s);
  EXPECT_EQ(poll().kick, Kick::None);
  // The poll at 290 seconds does not count as activity, so the warning comes at 300. Only the bet
  // clears it.
  wait(10s);
  EXPECT_EQ(poll().kick, Kick::Warned);
  bet();
  EXPECT_EQ(poll().kick, Kick::None);

  wait(360s);
  EXPECT_EQ(poll().kick, Kick::Expelled);
  EXPECT_FALSE(bet().ok());
  // The expulsion stays in force until the player sits down again.
  EXPECT_EQ(poll(2).kick, Kick::Expelled);
  sitDown(2);
  EXPECT_EQ(poll().kick, Kick::None);
}

}  // namespace
}  // namespace server::slots
