/*
 * Checks gifts and requests between two guests, and between a guest and the made-up friends that
 * the server plays itself. A guest is linked to a social id first, since real players find each
 * other only by it. FacebookPresent gives without being asked, FacebookRequestFree asks, and
 * GetFBPresentbox answers those who asked. Gifts are looked for in the receiver's mailbox, and the
 * wait between two of them is checked by moving the clock.
 */
#include "protocol/Mail.h"
#include "protocol/SignIn.h"
#include "protocol/Social.h"
#include "protocol/SocialFriend.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

class Friendship : public ServerFixture {
protected:
  void link(const Session& session, const std::string& socialId) {
    Bing::Request request;
    request.account = session.account;
    request.password = session.password;
    request.uid = socialId;
    request.name = "Friend " + socialId;
    ASSERT_TRUE(call<Bing>(request).ok());
  }

  // Picks gifts out by the start of their title, so that other letters in the mailbox do not upset
  // the counts.
  std::vector<MailRecord> giftsOf(const Session& session) {
    auto mails = callAs<GetMailbox>(session).info;
    std::erase_if(mails, [](const MailRecord& mail) { return !mail.title.starts_with("A gift"); });
    return mails;
  }

  // Goes minute by minute with an order after each, so that the server gets a turn every minute;
  // one long wait would give it a single turn.
  void stayInLobby(std::chrono::minutes time) {
    for (; time > 0min; --time) {
      wait(1min);
      call<GetLobbyInfo>();
    }
  }

  static auto isFrom(const std::string& uid) { return Field(&GiftCountdown::uid, uid); }

  const SocialFriend amelia = testFriends().at(0);
  const SocialFriend bruno = testFriends().at(1);
  const Session other = signInGuest("another-device");
};

TEST_F(Friendship, ListsPassOverStrangersRepeatsAndOneself) {
  link(other, "200");
  // In order: a linked player, an empty id, an unknown one, a made-up friend, the player's own id
  // once linked, and the friend again.
  const FriendsRequest request{{}, {"200", "", "nobody", bruno.id, "100", bruno.id}};
  EXPECT_THAT(call<GetFBFriend>(request).user, ElementsAre(isFrom(bruno.id)))
      << "a guest reaches no real player";
  link(me, "100");
  EXPECT_THAT(call<GetFBFriend>(request).user, ElementsAre(isFrom("200"), isFrom(bruno.id)));
  EXPECT_THAT(call<FacebookPresent>(request).present, ElementsAre(isFrom("200"), isFrom(bruno.id)));
  EXPECT_TRUE(call<FacebookPresent>().ok());
}

TEST_F(Friendship, AGiftArrivesByMailOnceInEachWait) {
  link(me, "100");
  link(other, "200");
  const FriendsRequest request{{}, {"200"}};
  const Milliseconds fullWait = call<FacebookPresent>(request).present.at(0).present;
  restart();
  wait(1min);
  // A second gift within the wait is no error: the reply gives the time left, a minute less than
  // at first, and no second letter goes out.
  EXPECT_EQ(call<FacebookPresent>(request).present.at(0).present, fullWait - 60'000);
  EXPECT_THAT(giftsOf(other), ElementsAre(Field(&MailRecord::title, "A gift from Friend 100")));
  EXPECT_EQ(callAs<GetFBFriend>(other, {{}, {"100"}}).user.at(0).present, 0) << "the wait runs one way";

  // GetFBFriend tells the remaining time without giving anything, so the gift that follows falls
  // exactly at the end of the wait.
  wait(std::chrono::milliseconds{call<GetFBFriend>(request).user.at(0).present});
  call<FacebookPresent>(request);
  EXPECT_EQ(giftsOf(other).size(), 2U);
}

TEST_F(Friendship, ARequestWaitsUntilItIsAnsweredAndCannotCutTheWaitShort) {
  link(me, "100");
  link(other, "200");
  const FriendsRequest answer{{}, {"200"}};
  const auto ask = [this] { callAs<FacebookRequestFree>(other, {{}, {"100"}}); };
  call<GetFBPresentbox>(answer);
  EXPECT_THAT(giftsOf(other), IsEmpty()) << "nobody has asked";

  ask();
  // Asking twice still makes one request.
  ask();
  EXPECT_EQ(call<GetFBRequestNum>().num, 1);
  EXPECT_EQ(call<GetFBFriend>(answer).user.at(0).request, 1);
  // An answer to somebody else leaves the request in the box.
  EXPECT_THAT(call<GetFBPresentbox>({{}, {"nobody"}}).info, ElementsAre(isFrom("200")));
  EXPECT_THAT(call<GetFBPresentbox>(answer).info, IsEmpty());

  // The gift just sent has started the wait, so this new request is kept but not shown. Answering
  // it now sends nothing, and it turns up once the wait is over.
  ask();
  EXPECT_EQ(call<GetFBRequestNum>().num, 0);
  call<GetFBPresentbox>(answer);
  EXPECT_EQ(giftsOf(other).size(), 1U);
  wait(4h);
  EXPECT_THAT(call<GetFBRequestbox>().info, ElementsAre(isFrom("200")));
}

TEST_F(Friendship, AMadeUpFriendAnswersAfterAMomentAndOnceInEachWait) {
  call<FacebookRequestFree>({{}, {amelia.id}});
  call<GetLobbyInfo>();
  EXPECT_THAT(giftsOf(me), IsEmpty());
  stayInLobby(1min);
  // Asked again within the same wait, the friend must still send one gift in all, whether or not
  // the first has arrived by now.
  call<FacebookRequestFree>({{}, {amelia.id}});
  stayInLobby(2min);
  EXPECT_THAT(giftsOf(me), ElementsAre(Field(&MailRecord::mess, HasSubstr(amelia.name))));
}

TEST_F(Friendship, TheMadeUpFriendsCallOnlyOnPlayersWhoKnowThem) {
  stayInLobby(40min);
  EXPECT_EQ(call<GetFBRequestNum>().num, 0);
  EXPECT_THAT(giftsOf(me), IsEmpty());

  // Listing a made-up friend is what makes the player known to them; the forty minutes before
  // brought nothing.
  call<GetFBFriend>({{}, {amelia.id}});
  stayInLobby(1min);
  const auto requests = call<GetFBRequestbox>().info;
  ASSERT_EQ(requests.size(), 1U);
  // The test does not assume which friend has asked, and answers the uid that came.
  EXPECT_THAT(call<GetFBPresentbox>({{}, {requests[0].uid}}).info, IsEmpty());
  stayInLobby(30min);
  EXPECT_EQ(giftsOf(me).size(), 1U);
}

}  // namespace
}  // namespace server
