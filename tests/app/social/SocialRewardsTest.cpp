/*
 * Earns the rewards for the fan page and for sharing, and checks when the lobby asks for
 * invitations. Each reward is tried more than once or without its offer, and the player's chips
 * are compared with the counters kept in the client's config, because a visit can be counted
 * without being paid.
 */
#include "app/social/SocialTest.h"
#include "app/views/Screens.h"
#include "app/views/social/FaceBookInvite.h"

namespace app {
namespace {

using testing::ElementsAre;

class SocialRewards : public support::SocialTest {
protected:
  // Clears the record after the two taps, so that the tests see only the sounds and orders of the
  // rewards themselves.
  void openRewards() {
    tap("setingBtn");
    tap("FaceBookFSBtn");
    forget();
  }

  std::int64_t counter(std::string_view name) { return game.app().config().counter(name); }
};

INSTANTIATE_TEST_SUITE_P(Hosts, SocialRewards, testing::Bool(), SocialRewards::hostName);

TEST_P(SocialRewards, TheFanPagePaysOnceAndIsCountedEveryTime) {
  openRewards();
  EXPECT_EQ(game.text("pagechips"), "30000");
  // Three visits pay 30,000 once, from 200,000 to 230,000, and sound once, while the counter
  // reaches 3.
  for (int visits = 0; visits < 3; ++visits) tap("fanpageBtn");
  EXPECT_THAT(lastHostArgs("openURL"), ElementsAre(game.app().settings().mFanPageUrl));
  EXPECT_THAT(sounds(), ElementsAre("common_button.mp3", "cm.mp3"));
  EXPECT_FALSE(game.isShown("fanpageLayout"));
  EXPECT_EQ(counter("goto"), 3);
  if (onPhone()) {
    EXPECT_THAT(lastHostArgs("setFlurryMsg"), ElementsAre("goto", "3"));
  }
  script("tap FaceBook/closeBtn\nwait 1.1\nexpect chipsTxt 230,000");
  EXPECT_FALSE(game.isShown("menuBack"));
}

TEST_P(SocialRewards, ASharePaysAndStartsAWait) {
  openRewards();
  EXPECT_EQ(game.text("sharechips"), "15000");
  // Tapped without tap()'s half second, to read the countdown at its full four hours.
  game.tap("shareBtn");
  EXPECT_EQ(sent("getFacebookInfo"), onPhone() ? 0u : 1u);
  game.untilShown("refresh");
  EXPECT_EQ(game.text("refreshTime"), "04:00:00");
  EXPECT_FALSE(game.isShown("getchips"));
  game.wait(1.2);
  EXPECT_EQ(game.text("refreshTime"), "03:59:59");

  // During the wait a share is still counted but not paid: the chips stay at 215,000.
  tap("shareBtn");
  EXPECT_EQ(user().chips, 215'000);
  EXPECT_EQ(counter("Share"), 2);
}

TEST_P(SocialRewards, APressBeforeTheOfferHasComeStillEarnsItsReward) {
  // With the offer lost, none of the panels that depend on it may show, yet the button must still
  // pay.
  game.line().fail("FacebookInfo");
  script("key Q\nwait 0.5");
  for (const auto* panel : {"fanpageLayout", "getchips", "refresh"})
    EXPECT_FALSE(game.isShown(panel)) << panel;
  tap("fanpageBtn");
  EXPECT_EQ(user().chips, 230'000);
  EXPECT_EQ(counter("facebookNum_cm"), 0);
}

TEST_P(SocialRewards, SomeLaterLobbiesAskForInvitations) {
  constexpr int kLobbies = 15;
  int prompts = 0;
  for (int lobby = 0; lobby < kLobbies; ++lobby) {
    game.app().run(screen::kLobby);
    game.wait(0.05);
    prompts += game.isShown("FaceBookInvite") ? 1 : 0;
  }
  EXPECT_GT(prompts, 0);
  // The bound is 15 * 2 / 3 = 10, so from one to nine prompts pass. The choice varies from lobby
  // to lobby, and a single visit would prove nothing.
  EXPECT_LT(prompts, kLobbies * 2 / 3);
}

TEST_P(SocialRewards, TheInvitePromptDimsTheLobbyBehindIt) {
  game.wait(3);
  const double lobby = marginBrightness();
  open<FaceBookInvite>();
  game.wait(0.1);
  EXPECT_LT(marginBrightness(), lobby * .6);
  tap("laterBtn");
  EXPECT_GT(marginBrightness(), lobby * .8);
}

TEST_P(SocialRewards, TheInvitePromptInvitesOnlyWhenToldTo) {
  // The count of invitations is not cleared between the rounds, so the button that sends none has
  // to come first.
  for (const auto& [button, invitations] : {std::pair("laterBtn", 0u), {"inviteBtn", onPhone() ? 1u : 0u}}) {
    open<FaceBookInvite>();
    tap(button);
    EXPECT_FALSE(game.isShown("FaceBookInvite"));
    EXPECT_EQ(sent("facebookInvite"), invitations) << button;
  }
}

}  // namespace
}  // namespace app
