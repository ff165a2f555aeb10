/*
 * Follows gifts, requests and invitations between friends through the lobby's boxes, on a host
 * with a phone and on one without. SetUp() links an account first, since the friends' buttons
 * cannot be reached before that. Each test then taps its way through a box and checks the last
 * request, the number sent or the picture shown. Rows in the friends' box and ids from id() share
 * one order, that of protocol::testFriends(), so a row's number also names the friend expected in
 * the request. Replies are changed before the tap that asks for them.
 */
#include "app/social/SocialTest.h"
#include "protocol/Social.h"

namespace app {
namespace {

using protocol::FacebookPresent;
using protocol::FacebookRequestFree;
using protocol::GetFBPresentbox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view kGiftSent = "facebook_item_1047.png";
constexpr std::string_view kRequestSent = "facebook_item_1035.png";

/// The friends' doors lie under the connect button until an account is linked.
class Friends : public support::SocialTest {
protected:
  // A phone links through its own button. Without one the account's id is set directly and the
  // keys do the rest, with half a second for the answers.
  void SetUp() override {
    SocialTest::SetUp();
    if (onPhone()) return tap("facebook");
    netData().uidTest = "100000000000042";
    script("key D\nkey F\nwait 0.5");
  }

  static std::string id(std::size_t place) { return protocol::testFriends().at(place).id; }

  // The skip brings the poll close and the 3.1 seconds played after it leave time for the poll and
  // its reply.
  void skipToNextPoll(double seconds) {
    game.skip(seconds);
    game.wait(3.1);
  }

  // The number is changed in every reply because it is polled again and again, the list in one
  // reply only. Its first entry is the friend at place 1, and the second is nobody from the
  // friends' list.
  void openTwoRequests() {
    game.line().always("getFBRequestNum", R"({"num": 2})");
    game.line().patch("getFBRequestbox", R"({"info": [{"uid": "100000000009002"}, {"uid": "stranger"}]})");
    game.untilShown("FBRequestBtn");
    tap("FBRequestBtn");
  }
};

INSTANTIATE_TEST_SUITE_P(Hosts, Friends, testing::Bool(), Friends::hostName);

TEST_P(Friends, LinkInviteAndSignOut) {
  EXPECT_EQ(serverPlayer().socialId, netData().mUID);
  tap("friendBtn");
  EXPECT_EQ(list("friendslv").itemCount(), 7u);
  tap("inviteBtn");
  // An invitation goes through the phone's host, so without a phone the tap sends nothing.
  EXPECT_EQ(sent("facebookInvite"), onPhone() ? 1u : 0u);

  for (const auto* button : {"FaceBookFriends/close", "setingBtn", "fbloginBtn", "logoutBtn"}) tap(button);
  // Signing out also empties the stored login record, not just the screen.
  EXPECT_EQ(game.app().config().readRes<LoginRecord>().value().uid, "");
  EXPECT_TRUE(game.isShown("facebook"));
}

TEST_P(Friends, ThoseWhoAskAfterASignOutStillHaveTheirNames) {
  for (const auto* button : {"friendBtn", "FaceBookFriends/close", "setingBtn", "fbloginBtn", "logoutBtn"})
    tap(button);
  game.restart();
  enterLobby();
  skipToNextPoll(60);
  game.untilShown("FBRequestBtn");
  tap("FBRequestBtn");
  const auto friends = protocol::testFriends();
  // Any friend's name will do, as which friend asks is not fixed here; a placeholder would not
  // match.
  EXPECT_THAT(friends, testing::Contains(
                           testing::Field(&protocol::SocialFriend::name, game.text("friendslv/@0/name"))));
}

TEST_P(Friends, AGiftStartsAWaitThatOutlastsTheBox) {
  tap("friendBtn");
  EXPECT_EQ(game.text("friendslv/@1/name"), "Bruno");
  tap("friendslv/@1/priceBtn");
  EXPECT_THAT(lastRequest<FacebookPresent>().list, ElementsAre(id(1)));
  EXPECT_EQ(game.picture("successSent"), kGiftSent);
  tap("okBtn3");
  EXPECT_FALSE(game.isShown("friendslv/@0/timeimg"));
  game.wait(0.5);
  EXPECT_EQ(game.text("friendslv/@1/Itemtime"), "03:59:59");
  // While the wait runs its gift button cannot be reached, and reach() reports that by throwing.
  EXPECT_THROW(game.reach("friendslv/@1/priceBtn"), std::runtime_error);

  tap("FaceBookFriends/close");
  // With the half seconds of the taps, a little over two seconds of the four hours are left when
  // the box opens again. The 4 seconds played below run them out.
  game.skip(4 * 3600 - 5);
  tap("friendBtn");
  EXPECT_TRUE(game.isShown("friendslv/@1/timeimg"));
  game.wait(4);
  EXPECT_FALSE(game.isShown("friendslv/@1/timeimg"));
  tap("friendslv/@1/priceBtn");
  EXPECT_EQ(sent("facebookPresent"), 2u);
}

TEST_P(Friends, ARequestIsAnsweredByMail) {
  for (const auto* button : {"friendBtn", "friendslv/@2/requestBtn"}) tap(button);
  EXPECT_EQ(game.picture("successSent"), kRequestSent);
  for (const auto* button : {"item3close", "FaceBookFriends/close"}) tap(button);
  skipToNextPoll(20);
  tap("inboxBtn");
  EXPECT_EQ(game.text("mailLV/@2/title"), "A gift from Chloe");
}

TEST_P(Friends, OnlyAGoodReplyIsConfirmed) {
  // Presses the button twice, once with the reply lost and once with it refused by flag 1; neither
  // may bring up the confirmation.
  const auto expectNoPopup = [this](std::string_view button, std::string_view order) {
    game.line().fail(order);
    tap(button);
    game.line().patch(order, R"({"flag": 1, "msg": "Not now."})");
    tap(button);
    EXPECT_FALSE(game.isShown("itemBack3")) << button;
  };
  tap("friendBtn");
  expectNoPopup("friendslv/@0/requestBtn", "facebookRequestFree");
  expectNoPopup("friendslv/@0/priceBtn", "facebookPresent");
  for (const auto* button : {"selectGiftsBtn", "selectlayout/priceBtn"}) tap(button);
  expectNoPopup("giftsBtn", "facebookPresent");
  for (const auto* button : {"selectGiftsBtn", "selectlayout/requestBtn"}) tap(button);
  expectNoPopup("giftsBtn", "facebookRequestFree");
}

TEST_P(Friends, TheGridSendsItsSelectionInOrderAndKeepsItForTheNextChoice) {
  forget();
  // The grid opens with everyone chosen, so the first tap on a friend takes that friend out, and
  // the mark on selectAll changes with it.
  for (const auto* button : {"giftfacebookBtn", "selectlayout/priceBtn", "giftslv/@0/selectBtn1"})
    tap(button);
  EXPECT_FALSE(game.isShown("giftslv/@3/head2"));
  EXPECT_EQ(game.picture("selectAll"), "facebook_item_1020.png");
  tap("giftslv/@0/selectBtn1");
  EXPECT_EQ(game.picture("selectAll"), "facebook_item_1019.png");

  // With everyone chosen, selectAll clears the choice, and an empty choice sends no order.
  for (const auto* button : {"selectAll", "giftsBtn"}) tap(button);
  EXPECT_EQ(sent("facebookPresent"), 0u);
  // Two friends stand in a row: row 3, button 1 is place 3 * 2 + 0 = 6, and row 0, button 2 is
  // place 1. The order of the taps is kept, so 6 comes before 1. Seven friends leave the second
  // half of row 3 empty.
  for (const auto* button : {"giftslv/@3/selectBtn1", "giftslv/@0/selectBtn2", "giftsBtn", "okBtn3"})
    tap(button);
  EXPECT_THAT(lastRequest<FacebookPresent>().list, ElementsAre(id(6), id(1)));

  for (const auto* button : {"selectFriendsBtn", "selectGiftsBtn", "selectlayout/requestBtn", "giftsBtn"})
    tap(button);
  EXPECT_THAT(lastRequest<FacebookRequestFree>().list, ElementsAre(id(6), id(1)));
  EXPECT_THAT(sounds(), IsEmpty());
}

TEST_P(Friends, AStrangerIsListedAndSendToAllReachesThoseWhoDoNotPlay) {
  // This user has no name and an unknown picture, so the label keeps the text of its layout.
  game.line().patch("getFBFriend", R"({"user": [{"uid": "1", "request": 1, "userInfo": {"pic": 999}}]})");
  tap("friendBtn");
  EXPECT_EQ(game.text("friendslv/@0/name"), "Fnt Text Label");
  EXPECT_EQ(game.picture("friendslv/@0/priceBtn"), "facebook_item_1046.png");

  // The wait is in milliseconds: 90,061,000 is 90,061 seconds, or 25 hours, 1 minute and 1 second.
  // The entry for "2" matches no listed row and must do no harm.
  game.line().patch("facebookPresent", R"({"present": [{"uid": "2"}, {"uid": "1", "present": 90061000}]})");
  tap("friendsBtn");
  EXPECT_THAT(lastRequest<FacebookPresent>().list, SizeIs(7));
  EXPECT_EQ(game.text("Itemtime"), "25:01:01");
  EXPECT_EQ(game.picture("friendslv/@0/priceBtn"), "facebook_item_1045.png");
}

TEST_P(Friends, AChoiceBeforeTheListLeavesTheGridToTheNextChoice) {
  // The two taps run as a script because tap() would wait half a second between them, and the list
  // would be there before the choice.
  script("tap giftfacebookBtn\ntap selectlayout/priceBtn\nwait 0.5");
  for (const auto* button : {"selectAll", "selectAll", "giftsBtn"}) tap(button);
  EXPECT_EQ(sent("facebookPresent"), 0u);
  for (const auto* button : {"selectGiftsBtn", "selectlayout/priceBtn", "giftsBtn"}) tap(button);
  EXPECT_THAT(lastRequest<FacebookPresent>().list, SizeIs(7));
}

TEST_P(Friends, AnsweringTheLastRequestClosesItsBox) {
  skipToNextPoll(60);
  game.untilShown("FBRequestBtn");
  tap("FBRequestBtn");
  tap("friendslv/@0/requestBtn");
  // The box closes with the answer itself, while the button in the lobby is waited for.
  EXPECT_FALSE(game.isShown("FaceBookFriendRequest"));
  game.untilGone("FBRequestBtn");
}

TEST_P(Friends, TheirBoxesDimTheWholeLobbyBehindThem) {
  game.line().always("getFBRequestNum", R"({"num": 2})");
  game.untilShown("FBRequestBtn");
  game.wait(1);
  // Taken before any box opens, as the measure for both: below 0.6 of it counts as dimmed, above
  // 0.8 as restored.
  const double lobby = marginBrightness();
  for (const auto& [door, box] :
       {std::pair("friendBtn", "FaceBookFriends"), {"FBRequestBtn", "FaceBookFriendRequest"}}) {
    tap(door);
    EXPECT_LT(marginBrightness(), lobby * .6) << box;
    tap(std::string(box) + "/close");
    EXPECT_GT(marginBrightness(), lobby * .8) << box;
  }
}

TEST_P(Friends, SendToAllIncludesAFriendWhoseOwnGiftFailed) {
  openTwoRequests();
  EXPECT_EQ(game.text("friendslv/@0/name"), "Bruno");
  // The single gift's reply is lost, so that friend has to stay in the list and be named again by
  // the order to all.
  game.line().fail("getFBPresentbox");
  for (const auto* button : {"friendslv/@0/requestBtn", "friendsBtn", "giftAllSend/okBtn"}) tap(button);
  EXPECT_THAT(lastRequest<GetFBPresentbox>().list, ElementsAre(id(1), "stranger"));
  EXPECT_FALSE(game.isShown("FaceBookFriendRequest"));
}

TEST_P(Friends, TheSendToAllQuestionGoesWhenRequestsRemain) {
  openTwoRequests();
  // Sends to all and expects the question gone and the request box back with the given number of
  // rows. The rows stay at 2 after a lost and after a refused reply, and fall to 1 once a reply
  // names only one of the two.
  const auto expectTheListBack = [this](std::size_t rows) {
    for (const auto* button : {"friendsBtn", "giftAllSend/okBtn"}) tap(button);
    EXPECT_FALSE(game.isShown("giftAllSend"));
    EXPECT_EQ(game.picture("FaceBookFriendRequest/sp"), "facebook_item_1051.png");
    EXPECT_EQ(list("friendslv").itemCount(), rows);
  };
  game.line().fail("getFBPresentbox");
  expectTheListBack(2);
  game.line().patch("getFBPresentbox", R"({"flag": 1, "msg": "Not now."})");
  expectTheListBack(2);
  game.line().patch("getFBPresentbox", R"({"info": [{"uid": "stranger"}]})");
  expectTheListBack(1);
  tap("FaceBookFriendRequest/close");
  EXPECT_FALSE(game.isShown("FaceBookFriendRequest"));
}

}  // namespace
}  // namespace app
