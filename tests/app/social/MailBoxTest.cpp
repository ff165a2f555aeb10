/*
 * Reads, collects and removes letters in the lobby's mailbox, and checks how their text is drawn.
 * Letters come from the server by deliver() or from a patched getMailbox reply, and both must be
 * arranged before the inbox is opened, since opening it asks for the list. The player begins with
 * 200,000 chips and one welcome letter, which the expected sums and row numbers count in. The two
 * tests of the deletion notice draw the stage themselves and judge the pixels that they read back.
 */
#include <fmt/format.h>

#include "app/social/SocialTest.h"
#include "server/frame/Hall.h"

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class Mail : public support::SocialTest {
protected:
  // Puts the letter in through the server's own services, without an order from the client. The
  // player is looked up by account and used unchecked, so the account must already exist; SetUp()
  // sees to that by entering the lobby.
  void deliver(const server::Letter& letter) {
    game.server().transact([&](server::Hall& hall) {
      hall.services.sendMail(*hall.players.findByAccount(netData().mAccount), letter);
    });
  }

  std::vector<std::string> titles() {
    std::vector<std::string> found;
    for (std::size_t row = 0; row < list("mailLV").itemCount(); ++row)
      found.push_back(game.text(fmt::format("mailLV/@{}/title", row)));
    return found;
  }
};

INSTANTIATE_TEST_SUITE_P(Hosts, Mail, testing::Bool(), Mail::hostName);

TEST_P(Mail, TheWelcomeIsReadCollectedAndRemoved) {
  EXPECT_EQ(game.text("mailNum"), "1");
  tap("inboxBtn");
  forget();
  EXPECT_TRUE(game.isShown("state0"));
  // Three taps open and close the letter, but only the first finds it unread, so one readMail goes
  // out.
  for (int taps = 0; taps < 3; ++taps) tap("topBtn");
  EXPECT_EQ(sent("readMail"), 1u);
  EXPECT_TRUE(game.isShown("state1"));
  EXPECT_EQ(game.text("itemsLV/@0/num"), "*25,000");

  tap("receiveBtn");
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_EQ(game.text("RewardsBox/itemsLV/@1/num"), "*5");
  // The welcome's 25,000 on top of 200,000, credited before the rewards box is closed.
  EXPECT_EQ(user().chips, 225'000);
  tap("RewardsBox/returnBtn");
  EXPECT_FALSE(game.isShown("receiveBtn"));
  // Items that have been collected stay listed, in grey.
  EXPECT_EQ(game.node("itemsLV/@0/back").tint(), (engine::Color{126, 126, 126}));

  tap("removeBtn");
  EXPECT_THAT(titles(), IsEmpty());
  EXPECT_TRUE(game.isShown("noMail"));
  script("tap returnBtn\nwait 1.1\nexpect chipsTxt 225,000");
  EXPECT_FALSE(game.isShown("mailTips"));
}

// The notice is dark, so it needs its pale band under the whole of its text.
TEST_P(Mail, TheNoticeOfDeletionStandsWhollyOnItsBand) {
  tap("inboxBtn");
  const engine::Node& notice = game.node("mailLV/@0/title_0");
  game.renderer().draw(game.stage().draw());
  const platform::Image screen = game.renderer().readPixels();
  const auto brightness = [&](float x) {
    const engine::Vec2 place = notice.toWorld({x, notice.size().height / 2});
    // The stage counts y upwards and the image counts its rows downwards, so y is taken from the
    // height of 540.
    const engine::Color pixel = screen.at(static_cast<int>(place.x), static_cast<int>(540 - place.y));
    return pixel.r + pixel.g + pixel.b;
  };
  constexpr float kBeyondTheText = 3;
  // The three channels are added up, so this asks for an average above 200 in each.
  EXPECT_GT(brightness(-kBeyondTheText), 3 * 200);
  EXPECT_GT(brightness(notice.size().width + kBeyondTheText), 3 * 200);
}

// Dark letters on the pale band: an outline of their own colour would fill the holes of "a", "e" and "o" at
// the design's size, and the words would read as blobs.
TEST_P(Mail, TheNoticeOfDeletionLeavesTheHolesOfItsLettersOpen) {
  tap("inboxBtn");
  const engine::Node& notice = game.node("mailLV/@0/title_0");
  game.renderer().draw(game.stage().draw());
  const platform::Image screen = game.renderer().readPixels();
  // From 0.3 to 0.6 of the notice's height, the part that the bodies of the small letters cross.
  const engine::Vec2 low = notice.toWorld({0, notice.size().height * .3f});
  const engine::Vec2 high = notice.toWorld({notice.size().width, notice.size().height * .6f});
  // Dark pixels against all pixels of the band. Blobs would make about 6/7, or 0.86, of it dark
  // and open letters about 2/3, or 0.67; the limit of 0.75 lies between.
  int ink = 0;
  int all = 0;
  // The flip turns the upper edge into the smaller row number, so the loop starts from high and
  // ends at low.
  for (int y = static_cast<int>(540 - high.y); y <= static_cast<int>(540 - low.y); ++y) {
    for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x, ++all) {
      const engine::Color pixel = screen.at(x, y);
      if (pixel.r + pixel.g + pixel.b < 3 * 128) ++ink;
    }
  }
  // Of the band between the foot and the top of the small letters, blobs leave a seventh pale, and open
  // letters a third.
  EXPECT_LT(static_cast<double>(ink) / all, 0.75);
}

TEST_P(Mail, TheLastListShowsUnreadFirstUntilTheFreshOneComes) {
  // Unread letters come first and by rising id, so 2 stands before 9; then the read one, then the
  // taken one. The time of 129,600 seconds is noon on 2 January 1970 in UTC, which is already the
  // 3rd in the easternmost zones, hence the two days allowed.
  game.line().patch("getMailbox", R"({"info": [
      {"id": 5, "state": 2, "title": "taken"}, {"id": 9, "state": 0, "title": "newer"},
      {"id": 3, "state": 1, "title": "read"}, {"id": 2, "state": 0, "title": "older", "time": 129600}]})");
  tap("inboxBtn");
  EXPECT_THAT(game.text("mailLV/@0/time"), MatchesRegex("(Fri Jan  2|Sat Jan  3) ..:..:00 1970"));
  tap("returnBtn");

  // The patch served one reply, so this request brings the server's real list. Delayed by a
  // second, it leaves the old list on view after tap()'s half second.
  game.line().delay("getMailbox", 1);
  tap("inboxBtn");
  EXPECT_THAT(titles(), ElementsAre("older", "newer", "read", "taken"));
  game.wait(1);
  EXPECT_THAT(titles(), ElementsAre("Welcome to Spinhall!"));
}

TEST_P(Mail, FailedOrdersChangeNothing) {
  tap("inboxBtn");
  for (const auto* order : {"readMail", "receiveMail", "removeMail"}) game.line().fail(order);
  for (const auto* button : {"topBtn", "receiveBtn", "removeBtn"}) tap(button);
  EXPECT_TRUE(game.isShown("state0"));
  EXPECT_TRUE(game.isShown("receiveBtn"));
  EXPECT_FALSE(game.isShown("RewardsBox"));

  // The first of these taps repeats the failed order and succeeds; the second sends nothing, which
  // makes two in all.
  tap("topBtn");
  tap("topBtn");
  EXPECT_EQ(sent("readMail"), 2u);
}

TEST_P(Mail, UnknownMailsItemsAndDatesDoNoHarm) {
  game.line().patch("getMailbox", R"({"info": [
      {"id": 1, "state": 1, "time": 9000000000000000000, "goods": [{"id": 7, "num": 1000}]}]})");
  tap("inboxBtn");
  tap("topBtn");
  EXPECT_EQ(game.text("itemsLV/@0/num"), "*1,000");

  // The reply names a letter that the box does not hold and has no user. The rewards still open,
  // and the letter at hand keeps its state.
  game.line().patch("receiveMail", R"({"flag": 0, "info": {"id": 404, "state": 2}, "user": null})");
  tap("receiveBtn");
  EXPECT_TRUE(game.isShown("RewardsBox"));
  EXPECT_EQ(netData().mMailBox.at(0).state, protocol::MailState::Read);
}

TEST_P(Mail, ALongMessageKeepsAllItsLettersAndScrollsInsideItsRow) {
  std::string message;
  // Letters of several bytes each would be damaged by a cut or a line break made in the middle of
  // one.
  for (int sentence = 0; sentence < 60; ++sentence) message += "Größe, naïve, Ελληνικά, привет! ";
  deliver({"Zoë from Łódź", message, {}});
  tap("inboxBtn");
  tap("mailLV/@1/topBtn");
  EXPECT_EQ(game.text("mailLV/@1/title"), "Zoë from Łódź");
  EXPECT_EQ(game.text("mailLV/@1/mess"), message);
  EXPECT_EQ(list("mailLV").item(1).size().height, 327);

  const engine::Node& text = game.node("mailLV/@1/mess");
  EXPECT_LE(text.size().width, list("mailLV/@1/messLV").size().width);
  const float before = text.toWorld({}).y;
  const engine::Vec2 middle = game.reach("mailLV/@1/messLV");
  game.drag(middle, middle + engine::Vec2{0, 50});
  // Dragging up by 50 must move the text inside its row by at least as much.
  EXPECT_GE(text.toWorld({}).y, before + 50);
}

TEST_P(Mail, TheWheelMovesTheListByARowANotch) {
  for (int number = 2; number <= 6; ++number) deliver({fmt::format("Mail {}", number), "Hello", {}});
  tap("inboxBtn");
  const auto top = [&] { return game.reach("mailLV/@1/topBtn").y; };
  const float before = top();
  game.wheel(game.reach("mailLV/@0/topBtn"), {0, -1});
  game.wait(0.3);
  // One notch down lifts the list by 113, and 0.3 seconds are allowed for the movement.
  EXPECT_NEAR(top(), before + 111 + 2, 1);
}

TEST_P(Mail, TheLastOfAHundredCanBeCollectedAndRemoved) {
  // With the welcome these 99 letters fill rows 0 to 99, so row 99 is Mail 100. It holds 100
  // chips, which gives 200,100.
  for (int number = 2; number <= 100; ++number)
    deliver({fmt::format("Mail {}", number), "Hello", {{protocol::kChipsItem, number}}});
  tap("inboxBtn");
  ASSERT_EQ(list("mailLV").itemCount(), 100u);

  for (const auto* button : {"topBtn", "receiveBtn"}) {
    // The last row must be in view to be tapped, and the list is sent to its end again after the
    // first tap has opened the letter.
    list("mailLV").scrollToEnd();
    tap(fmt::format("mailLV/@99/{}", button));
  }
  EXPECT_EQ(serverPlayer().chips, 200'100);
  tap("RewardsBox/returnBtn");
  tap("mailLV/@99/removeBtn");
  EXPECT_EQ(titles().back(), "Mail 99");
}

}  // namespace
}  // namespace app
