/*
 * Covers linking a guest to the phone's social account from the lobby, and the failures, refusals
 * and late answers on the way. Tests compare the running netData(), the stored LoginRecord and the
 * server's player, which must agree after a link and stay unlinked after a failed one. The account
 * conflict is prepared by linking once and returning as a second guest.
 */
#include "app/views/Screens.h"
#include "protocol/SignIn.h"
#include "support/GameTest.h"

namespace app::lobby {
namespace {

using testing::Contains;

class SocialLinking : public support::GameTest {
protected:
  void SetUp() override { enterLobby(); }

  void connect() { script("tap facebook\nwait 0.5"); }
  // value() throws when nothing is stored; it relies on SetUp() having signed in and so written a
  // record.
  LoginRecord storedRecord() { return game.app().config().readRes<LoginRecord>().value(); }

  /// Links the phone's social account, then comes back as a new guest. Gives the linked game account.
  std::string linkAndComeBackAsAnotherGuest() {
    connect();
    // A copy is needed, as mAccount is overwritten with the new guest's below.
    std::string linked = netData().mAccount;
    const std::string otherDevice = "another phone";
    netData().sendTourist(otherDevice);
    game.wait(0.1);
    const auto guest = lastReply<protocol::Tourist>();
    netData().mAccount = guest.account;
    netData().mPassword = guest.password;
    netData().mUID.clear();
    // The new guest goes into memory and into the stored record alike, with an empty uid in both,
    // so neither still points to the linked account.
    game.app().config().saveRes(LoginRecord{guest.account, guest.password, ""});
    game.line().patch("entry", R"({"isSign": 0})");
    // As the run's first lobby, which opens nothing unasked.
    netData().mGiftsNum = 0;
    game.app().run(screen::kEntry);
    script("until screen LoadingScene\nuntil screen MainScene\nwait 0.2");
    return linked;
  }
};

TEST_F(SocialLinking, ConnectingLinksTheAccountUntilThePlayerLogsOut) {
  script("expect fbbingAwardNum $50,000");
  connect();
  EXPECT_FALSE(game.isShown("facebook"));
  EXPECT_EQ(storedRecord().uid, serverPlayer().socialId);
  EXPECT_FALSE(netData().mfacebookFriends.empty());
  // The offered award is used up by the link.
  EXPECT_EQ(netData().mbingAward, 0);

  game.tap("setingBtn");
  EXPECT_EQ(game.picture("facebookimg"), "item_seting1005.png");
  script("tap fbloginBtn\nuntil FaceBookLogOut");
  EXPECT_FALSE(game.isShown("menuBack"));
}

TEST_F(SocialLinking, AFailedLinkIsNotShownAsMade) {
  // The first trouble is a failed request and the second a reply that refuses. The button must
  // remain after each, because the next round presses it again.
  for (const auto* trouble : {"fail bing", R"(patch bing {"flag": 1, "msg": "No."})"}) {
    script(trouble);
    connect();
    EXPECT_EQ(netData().mUID, "") << trouble;
    EXPECT_TRUE(game.isShown("facebook")) << trouble;
    EXPECT_EQ(storedRecord().uid, "") << trouble;
  }
}

TEST_F(SocialLinking, AnAccountThatIsLinkedElsewhereCanBeDeclinedOrSwitchedTo) {
  const std::string linked = linkAndComeBackAsAnotherGuest();
  // Stops the test here if both guests are the same account, as the checks below would then prove
  // nothing.
  ASSERT_NE(user().id, linked);
  connect();
  script("tap escBtn2\nuntil facebook");
  // Declining leaves the second guest's record in place, and the button is back for another try.
  EXPECT_NE(storedRecord().account, linked);

  connect();
  forget();
  script("tap okBtn2\nuntil screen LoginScene");
  EXPECT_EQ(storedRecord().account, linked);
  // forget() came before the tap, so this request belongs to the switch and not to the earlier
  // attempts.
  EXPECT_THAT(requests(), Contains("cover"));
  game.untilScreen(screen::kLobby);
  EXPECT_EQ(user().id, linked);
}

TEST_F(SocialLinking, TheHostMayAnswerAfterTheLobbyHasGone) {
  game.app().run(screen::kKickedOut);
  script(
      "until KickBox\nhost androidFaceBookLoginSuccessCallback 42\nhost androidFacebookNameCleancallback "
      "Ann");
  // The link request goes out with the host's uid although the lobby that asked for it is no
  // longer running.
  EXPECT_EQ(lastRequest<protocol::Bing>().uid, "42");
}

}  // namespace
}  // namespace app::lobby
