#include "protocol/SignIn.h"
#include "support/GameTest.h"

namespace app::login {
namespace {

using testing::Contains;
using testing::ElementsAre;

class SignIn : public support::GameTest {
protected:
  void SetUp() override { script("until touristBtn\nwait 0.5"); }

  std::optional<LoginRecord> storedRecord() { return game.app().config().readRes<LoginRecord>(); }

  void restart() {
    game.restart();
    forget();
    game.wait(0.5);
  }
};

TEST_F(SignIn, AGuestSignsInByTheButtonAndNeverByItself) {
  script("tap touristBtn\nuntil screen LoadingScene");
  EXPECT_THAT(requests(), ElementsAre("checkVersion", "check", "tourist", "login"));
  ASSERT_TRUE(storedRecord());
  EXPECT_EQ(storedRecord()->account, netData().mAccount);
  EXPECT_EQ(storedRecord()->uid, "");

  restart();
  EXPECT_THAT(requests(), ElementsAre());
  EXPECT_TRUE(game.isShown("touristBtn"));
}

}  // namespace
}  // namespace app::login
