/*
 * Plays the daily sign-in over simulated days: the clock is moved on, the game restarted and the
 * guest signed in again, after which the box shows the week and pays on collecting. The tests
 * compare the server's chips, the lobby's label and the counted uses.
 */
#include <array>

#include <fmt/core.h>

#include "app/daily/DailyTest.h"

namespace app {
namespace {

class Calendar : public support::DailyTest {
protected:
  void signIn() { script("until touristBtn\nwait 0.2\ntap touristBtn\nuntil screen MainScene\nwait 0.2"); }

  // The time is skipped before the restart, so that the new sign-in already falls on the later
  // day.
  void comeBackAfter(int days) {
    game.skip(days * kDaySeconds);
    game.restart();
    signIn();
  }

  /// A dash for each day under its veil.
  std::string week() {
    std::string days;
    for (int day = 1; day <= 7; ++day) days += game.isShown(fmt::format("sing{}", day)) ? '-' : 'x';
    return days;
  }
};

TEST_P(Calendar, AWeekOfSignInsPaysEachDayAndAMissedDayStartsAgain) {
  constexpr std::array<Amount, 7> kDays{10'000, 15'000, 20'000, 30'000, 40'000, 60'000, 100'000};
  signIn();
  Amount chips = user().chips;
  for (std::size_t day = 0; day < kDays.size(); ++day) {
    SCOPED_TRACE(day);
    if (day > 0) comeBackAfter(1);
    // The streak adds 2000 for each earlier day. On the fourth day, index 3, that is 6000, and the
    // total is 30,000 + 6000 + 2000 = 38,000.
    const Amount streak = 2000 * static_cast<Amount>(day);
    const Amount total = kDays[day] + streak + 2000;
    // Nothing is paid by signing in alone.
    EXPECT_EQ(user().chips, chips);
    EXPECT_EQ(week(), std::string(day, 'x') + std::string(7 - day, '-'));
    script(
        fmt::format("expect singprice{0} {1}\nexpect dailybonus {1}\nexpect streakbonus {2}\n"
                    "expect vipbonus 2000\nexpect totalbonus {3}",
                    day + 1, kDays[day], streak, total));
    tap("collect");
    chips += total;
    EXPECT_FALSE(game.find("SingIn"));
    EXPECT_TRUE(game.find("ChipsAni"));
  }
  expectChips(chips);
  expectUses("Sign", 7);

  // Two days on, one day was left out, so the week and the streak start from nothing.
  comeBackAfter(2);
  EXPECT_EQ(week(), "-------");
  EXPECT_EQ(game.text("streakbonus"), "0");
}

TEST_P(Calendar, ALostCollectionCanBeRepeatedAndThenNoMore) {
  signIn();
  const Amount chips = user().chips;
  // The server has paid by the time the reply is lost. The repeat must not pay again, so one day's
  // 10,000 + 2000 arrive, although both taps count as uses.
  game.line().loseReply("SignInfo");
  tap("collect");
  ASSERT_TRUE(game.isShown("SingIn"));
  tap("collect");
  expectChips(chips + 12'000);
  expectUses("Sign", 2);

  game.untilGone("ChipsAni");
  tap("singInBtn");
  EXPECT_EQ(week(), "x------");
  EXPECT_FALSE(game.isShown("particleQuad"));
  EXPECT_THROW(game.tap("collect"), std::runtime_error);
  tap("SingIn/closeBtn");
  EXPECT_FALSE(game.find("SingIn"));
  EXPECT_FALSE(game.find("ChipsAni"));
}

TEST_P(Calendar, DaysThatAreMissingOrTooManyDoNoHarm) {
  // One day instead of seven, with a state of 3, which still counts as signed.
  game.line().patch("getSignInfo", R"({"info": {"dayInfoList": [{"goods": 1500, "isSign": 3}]}})");
  signIn();
  EXPECT_EQ(week(), "x------");
  script("expect singprice1 1500\nexpect singprice2 100,100");

  // Nine days for seven places: the seventh keeps its 7, and the two beyond it are dropped.
  game.line().patch("getSignInfo",
                    R"({"info": {"dayInfoList": [{}, {}, {}, {}, {}, {}, {"goods": 7}, {}, {}]}})");
  netData().sendgetSignInfo();
  script("wait 0.1\nexpect singprice7 7");
}

INSTANTIATE_TEST_SUITE_P(On, Calendar, testing::Bool(), Calendar::hostName);

}  // namespace
}  // namespace app
