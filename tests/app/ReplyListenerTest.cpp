/*
 * Sends orders from the login screen with delayed, failed or patched replies, and checks what the
 * player sees of them: the loading box, a tip, or nothing. The script lines set up the next
 * replies, so they must run before the order is sent.
 */
#include "support/GameTest.h"

namespace app {
namespace {

class Replies : public support::GameTest {
protected:
  void SetUp() override { script("until touristBtn\nwait 0.5"); }

  /// A shown order to which the login screen does not listen.
  void sendShown() { netData().sendconver("", "", ""); }
};

TEST_F(Replies, TheLoadingBoxBlocksAtOnceShowsLateAndWaitsForEveryShownRequest) {
  script("delay cover 0.5\ndelay cover 3\nalways cover {\"flag\": 0}");
  sendShown();
  // The second reply takes 3 seconds, so the box must outlast the first, which is back after 0.5.
  sendShown();
  // The box already catches touches while its back is still invisible.
  EXPECT_THAT([&] { game.tap("touristBtn"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("NetLodingBox")));
  EXPECT_EQ(game.node("#1000/back").opacity(), 0);
  game.wait(1.1);
  EXPECT_EQ(game.node("#1000/back").opacity(), 200);
  game.wait(2);
  EXPECT_FALSE(game.find("#1000"));
}

TEST_F(Replies, FailuresOfShownRequestsBringATipThatFades) {
  // A null tip means that no box may appear, while an empty text means a box without words.
  for (const auto& [fault, tip] : std::initializer_list<std::pair<const char*, const char*>>{
           {"fail cover", "network error!"},
           {"patch cover [1]", "network error!"},
           {R"(patch cover {"flag": 5, "msg": "No."})", "No."},
           {R"(patch cover {"flag": 5, "msg": null})", ""},
           {R"(patch cover {"flag": 6})", nullptr},
           {R"(patch cover {"flag": 7})", nullptr}}) {
    script(fault);
    sendShown();
    game.wait(2.5);
    ASSERT_EQ(game.isShown("TipsBox"), tip != nullptr) << fault;
    if (!tip) continue;
    EXPECT_EQ(game.text("TipsBox/tips"), tip);
    // At 2.5 seconds the tip is about half faded, and 0.6 later it is gone.
    EXPECT_NEAR(game.node("TipsBox").opacity(), 128, 10);
    game.wait(0.6);
    EXPECT_FALSE(game.find("TipsBox"));
  }
}

TEST_F(Replies, ASilentRequestShowsNothingButBringsTheTime) {
  script(R"(patch check {"flag": 13, "stamp": 42})");
  netData().sendCheck("");
  // This must be checked before the next frame, while the request is still under way.
  EXPECT_FALSE(game.find("#1000"));
  game.frame();
  EXPECT_FALSE(game.find("TipsBox"));
  EXPECT_EQ(netData().mSeverTime, 42);
}

}  // namespace
}  // namespace app
