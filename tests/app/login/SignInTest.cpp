/*
 * Takes a player from the login screen to the lobby as a guest or with a social account, and
 * checks what the next run does with the stored record. SetUp() stops at the login screen, so each
 * test chooses its own way in and can patch replies first. Failures, lost sign-ins and refused
 * confirmations must all end there with the buttons still working.
 */
#include <fmt/format.h>

#include "app/views/common/FaceBookLogOut.h"
#include "protocol/SignIn.h"
#include "support/GameTest.h"

namespace app::login {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class SignIn : public support::GameTest {
protected:
  using GameTest::GameTest;
  void SetUp() override { script("until touristBtn\nwait 0.5"); }

  // Stays optional so that a test can tell a record that was never written from one with an empty
  // uid.
  std::optional<LoginRecord> storedRecord() { return game.app().config().readRes<LoginRecord>(); }

  void restart() {
    game.restart();
    // Comes after the restart, so requests() then holds what the new run sends by itself.
    forget();
  }
};

TEST_F(SignIn, AGuestEntersByTheButtonAndNeverByItself) {
  script("patch entry {\"minReward\": 1500}\ntap touristBtn\nuntil screen LoadingScene");
  EXPECT_THAT(requests(), ElementsAre("checkVersion", "check", "tourist", "login"));
  EXPECT_EQ(storedRecord().value().account, netData().mAccount);
  script("until screen MainScene");
  // The server's 1500 ms are kept as 1.5 s.
  EXPECT_EQ(netData().mMinRewardTime, 1.5);
  EXPECT_EQ(user().chips, serverPlayer().chips);
  EXPECT_THAT(hostCalls(), Contains("openTimer"));

  restart();
  game.wait(1);
  // A guest's record is stored, yet the new run sends nothing until a button is tapped.
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(SignIn, ASocialAccountComesBackByItselfUntilItIsSignedOut) {
  script("tap loginBtn\nuntil screen MainScene");
  const std::string uid = netData().mUID;
  EXPECT_NE(uid, "");
  EXPECT_EQ(netData().mfacebookFriends.size(), 7u);

  restart();
  EXPECT_FALSE(game.node("facebookshow").isVisible());
  // No tap is scripted here: the stored uid alone has to bring the player to the lobby.
  script("patch entry {\"isSign\": 0}\nuntil screen MainScene");
  EXPECT_EQ(lastRequest<protocol::Login>().uid, uid);

  open<FaceBookLogOut>();
  game.tap("logoutBtn");
  EXPECT_THAT(hostCalls(), Contains("CancelFacebook"));
  // Signing out empties the uid but keeps the record, which is why the next run stays on the login
  // screen.
  EXPECT_EQ(storedRecord().value().uid, "");
  restart();
  game.wait(1);
  EXPECT_EQ(game.screen(), "LoginScene");
}

TEST_F(SignIn, ALostSignInReturnsWithItsMessageAndWaitsForThePlayer) {
  script(R"(patch entry {"flag": 13, "msg": "Signed in elsewhere."}
            tap loginBtn
            until screen LoadingScene
            until screen LoginScene
            expect tips Signed in elsewhere.)");
  forget();
  // Five quiet seconds show that the lost social account is not signed in again by itself, which
  // could go round in circles.
  game.wait(5);
  EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(SignIn, AnAccountLinkedElsewhereNeedsConfirming) {
  script("patch login {\"state\": 1}\ntap loginBtn\nuntil escBtn1\ntap escBtn1");
  EXPECT_EQ(netData().mUID, "");
  EXPECT_FALSE(storedRecord());

  // A patch lasts for one reply, so the second attempt needs it again. Declining the first left
  // neither a uid nor a record behind.
  script("patch login {\"state\": 1}\ntap loginBtn\nuntil okBtn1\ntap okBtn1\nuntil screen MainScene");
  EXPECT_EQ(lastRequest<protocol::LoginEx>().state, 1);
}

TEST_F(SignIn, EveryFailureLeavesThePlayerAbleToTryAgain) {
  // The faults follow one another in the same game, so each attempt also starts from whatever the
  // failure before it left. The plain sign-in at the end has to succeed after all six.
  for (const char* fault : {"fail tourist", R"(patch tourist {"account": ""})", R"(patch login {"flag": 1})",
                            R"(patch login {"state": 9})", R"(patch login {"serve": {}})", "fail entry"}) {
    script(fault);
    script("tap touristBtn\nwait 1");
    EXPECT_EQ(game.screen(), "LoginScene") << fault;
  }
  script("tap touristBtn\nuntil screen MainScene");
}

TEST_F(SignIn, ASignInWithoutALobbyServerSaysSoAndStays) {
  for (const char* serve : {"{}", "[]", "[{}]", R"([{"url": ""}])"}) {
    // The four values are an empty object, an empty list, a server without an address and one
    // whose address is empty.
    script(fmt::format("patch login {{\"serve\": {}}}\ntap touristBtn\nwait 1", serve));
    EXPECT_EQ(game.screen(), "LoginScene") << serve;
    EXPECT_EQ(sent("entry"), 0u) << serve;
    script("expect tips network error!");
    // The record must not be written on a login that names no lobby server.
    EXPECT_FALSE(storedRecord()) << serve;
    // Lets the message go, so that the next round has to show its own.
    script("wait 3");
  }
}

TEST_F(SignIn, TheBackKeyEndsTheGame) {
  script("key Esc\nwait 0.5");
  EXPECT_TRUE(game.stage().hasEnded());
}

class DesktopSignIn : public SignIn {
protected:
  // Runs the same fixture on a host that is not a phone, through the constructor that SignIn
  // inherits.
  DesktopSignIn() : SignIn({.phone = false}) {}
};

TEST_F(DesktopSignIn, TheSignInButtonUsesTheStoredAccount) {
  script("tap touristBtn\nuntil screen MainScene");
  const std::string account = netData().mAccount;
  restart();
  script("until loginBtn\ntap loginBtn\nuntil screen MainScene");
  EXPECT_EQ(netData().mAccount, account);
  // The restart cleared the records, so this covers the second run alone: the stored guest is used
  // and no new one is made.
  EXPECT_EQ(sent("tourist"), 0u);
  EXPECT_THAT(hostCalls(), IsEmpty());
}

}  // namespace
}  // namespace app::login
