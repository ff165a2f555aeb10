/*
 * Plays tournament matches against the server's clock, from the entry fee to the prize letter. The
 * fixture puts its own function in place of the hall's mail service, so a test can count the
 * letters and read them. Time moves by wait and by poll, which itself adds three seconds.
 */
#include "server/frame/Hall.h"
#include "server/slots/SlotFixture.h"

namespace server::slots {
namespace {

constexpr int kTournament = 1013;
constexpr Amount kEntry = 10'000;

class TournamentTest : public SlotFixture {
protected:
  TournamentTest() { catchMail(); }

  void catchMail() {
    server().transact([this](Hall& hall) {
      // The hook belongs to the running server, so a test that restarts it and still wants the
      // letters must call catchMail again.
      hall.services.sendMail = [this](Player&, const Letter& letter) { mail.push_back(letter); };
    });
  }

  std::vector<Letter> mail;
};

TEST_F(TournamentTest, TheEntryIsPaidOnceAndTheClockRunsWhileThePlayerIsAway) {
  // One chip short is refused, while exactly the entry is enough and leaves 0 chips.
  editPlayer([](Player& player) { player.chips = kEntry - 1; });
  EXPECT_EQ(join(kTournament).flag, protocol::Flag::CannotPayEntry);
  editPlayer([](Player& player) { player.chips = kEntry; });
  const auto info = sitDown(kTournament).info.value();
  EXPECT_EQ(ownSeat(info).user.chips, 0);
  EXPECT_EQ(info.matchTimeMax, 300'000);
  EXPECT_EQ(ownSeat(info).matchTime, 300'000);
  EXPECT_EQ(info.seats.size(), 5U);
  EXPECT_EQ(info.jackpot.size(), 4U);

  sitDown(1);
  wait(100s);
  restart();
  // 100 of the 300 seconds have passed, in another room and through a restart. The player has no
  // chips left, so getting in again also shows that the entry is not charged twice.
  EXPECT_EQ(ownSeat(*sitDown(kTournament).info).matchTime, 200'000);
  wait(200s);
  // The match has run out, so this join would need a new entry.
  EXPECT_EQ(join(kTournament).flag, protocol::Flag::CannotPayEntry);
}

TEST_F(TournamentTest, SendsNumericIdsAndAJackpotOnlyWhenWon) {
  sitDown(kTournament);
  stageSpin(server(), me.account, gameId, Outcome::LineWin);
  const Bet::Request request{{{me.account, me.token}, me.roomID}, 2, base.lines};
  const auto wire = post(me.roomUrl, "bet", protocol::toJsonText(request));
  // Checked on the raw text, because a decoded reply no longer shows whether an id came as a
  // number or in quotes.
  EXPECT_THAT(wire.text(), testing::ContainsRegex(R"("result":\[\[[0-9])"));
  const auto plain = protocol::decode<Bet::Reply>(wire.reader());
  EXPECT_FALSE(plain.jackpot || plain.jackpotl);
  EXPECT_EQ(plain.winNum, plain.odds * base.chips * 2);
  EXPECT_EQ(ownSeat(plain.info).user.wins, plain.winNum);
  EXPECT_TRUE(ownSeat(plain.info).matchTime);
  EXPECT_EQ(betFor(Outcome::Jackpot).jackpot.value().id, 4);
}

TEST_F(TournamentTest, OneLateSpinStillCountsAndThePrizeIsMailedOnce) {
  sitDown(kTournament);
  wait(300s);
  EXPECT_EQ(ownSeat(poll().info).matchTime, 0);
  EXPECT_TRUE(mail.empty());
  // The clock already stands at 0, yet this one bet is taken; the next is refused.
  EXPECT_TRUE(betFor(Outcome::TopJackpot, 10).ok());
  EXPECT_FALSE(bet().ok());

  wait(60s);
  // Each of these orders gives the server another chance to send the prize, and still only one
  // letter may come.
  EXPECT_TRUE(poll().ok());
  call<protocol::GetLobbyInfo>();
  call<ExitGame>();
  sitDown(kTournament);
  ASSERT_EQ(mail.size(), 1U);
  EXPECT_THAT(mail[0].message, testing::HasSubstr("first"));
  EXPECT_EQ(mail[0].goods.at(0), (ItemAmount{protocol::kChipsItem, 30'000}));
}

TEST_F(TournamentTest, AMatchLeftWithoutAWordIsRankedFromTheLobby) {
  sitDown(kTournament);
  betFor(Outcome::LineWin);
  call<protocol::GetLobbyInfo>();
  EXPECT_TRUE(mail.empty());

  wait(1h);
  restart();
  catchMail();
  EXPECT_FALSE(bet().ok());
  call<protocol::GetLobbyInfo>();
  enter(me);
  ASSERT_EQ(mail.size(), 1U);
  // Last of the five seats, which brings a letter without goods.
  EXPECT_THAT(mail[0].message, testing::HasSubstr("fifth"));
  EXPECT_TRUE(mail[0].goods.empty());
}

}  // namespace
}  // namespace server::slots
