#include "protocol/Daily.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

class SignInCalendar : public ServerFixture {
protected:
  SignInInfo calendar() { return call<GetSignInfo>().info; }

  /// "x" for a day that is signed.
  std::string marks() {
    std::string text;
    for (const SignInDay& day : calendar().dayInfoList) text += day.isSign == 0 ? '.' : 'x';
    return text;
  }

  Amount signIn() {
    const Amount before = player().chips;
    return call<SignInfo>().user->chips - before;
  }

  Entry::Reply comeBackAfter(std::chrono::hours time) {
    wait(time);
    return enter(me);
  }
};

TEST_F(SignInCalendar, AWeekPaysWhatItShowsAndStartsAgainWithTheStreakKept) {
  for (std::size_t day = 0; day < 7; ++day) {
    const SignInInfo shown = calendar();
    EXPECT_EQ(shown.daily, shown.dayInfoList.at(day).goods);
    EXPECT_EQ(shown.steak, 2000 * static_cast<Amount>(day));
    EXPECT_EQ(shown.total, shown.daily + shown.steak + shown.vip);
    EXPECT_EQ(signIn(), shown.total);
    EXPECT_EQ(calendar().total, shown.total);
    EXPECT_EQ(marks(), std::string(day + 1, 'x') + std::string(6 - day, '.'));
    restart();
    comeBackAfter(24h);
  }
  EXPECT_EQ(marks(), ".......");
  EXPECT_EQ(calendar().steak, 14'000);
}

TEST_F(SignInCalendar, OpensUntilTodayIsCollectedWhichPaysOnce) {
  EXPECT_EQ(enter(me).isSign, 1);
  EXPECT_EQ(calendar().isSign, 0);
  EXPECT_GT(signIn(), 0);
  EXPECT_EQ(enter(me).isSign, 0);
  EXPECT_EQ(calendar().isSign, 1);
  EXPECT_EQ(signIn(), 0);

  comeBackAfter(-24h);
  EXPECT_EQ(signIn(), 0) << "with the clock set back";
  EXPECT_EQ(comeBackAfter(36h).isSign, 1) << "at the next midnight";
}

TEST_F(SignInCalendar, AMissedDayEndsTheStreak) {
  const Amount firstDay = signIn();
  comeBackAfter(48h);
  EXPECT_EQ(marks(), ".......");
  EXPECT_EQ(signIn(), firstDay);
}

}  // namespace
}  // namespace server
