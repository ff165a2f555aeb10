/*
 * Exercises the lobby's paged game tiles: how the entry list becomes pages, how arrows, drags and
 * the wheel turn them, and what a tap on a tile sends. Replies are set before the lobby is
 * entered, since the tiles are built from the entry reply and later polls only update them. Joins
 * are made to fail where a test has to stay in the lobby after a tap.
 */
#include <fmt/format.h>

#include "engine/Nodes.h"
#include "support/GameTest.h"

namespace app::lobby {
namespace {

using testing::Contains;
using testing::ElementsAre;

class LobbyPages : public support::GameTest {
protected:
  /// Enters a lobby that is built from these games, and whose polls list them too.
  void enterWith(std::string_view games) {
    // Doubled braces are literal ones for fmt, so a list of [1] would give {"games": [1]}.
    game.line().always("entry", fmt::format(R"({{"games": {}}})", games));
    pollsList(games);
    enterLobby();
  }
  void pollsList(std::string_view games) {
    game.line().always("getLobbyInfo", fmt::format(R"({{"recommendGames": {}}})", games));
  }

  // A cast to a reference throws when the node is of another type, so a wrong node fails the test
  // instead of giving a null pointer.
  engine::PageView& pages() { return dynamic_cast<engine::PageView&>(game.node("pageView")); }
  std::pair<bool, bool> arrows() { return {game.isShown("leftPageBtn"), game.isShown("rightPageBtn")}; }
};

TEST_F(LobbyPages, TurnByArrowAndByDragWithoutJoining) {
  enterLobby();
  ASSERT_EQ(pages().pageCount(), 4);
  EXPECT_EQ(arrows(), std::pair(false, true));

  game.tap({930, 180});  // The curtain, behind which the next page waits.
  script("tap rightPageBtn\nwait 0.6");
  EXPECT_EQ(arrows(), std::pair(true, true));
  EXPECT_NEAR(game.reach("#4/itemBack").x, 200.5, 1);

  // The pages are numbered 0 to 3 and page 1 is showing. Two drags reach page 3 and the third
  // finds no further page, so it must leave the view where it is.
  for (int drags = 0; drags < 3; ++drags) {
    game.drag({750, 300}, {350, 300});
    game.wait(0.55);
  }
  EXPECT_EQ(pages().currentPage(), 3);
  EXPECT_EQ(arrows(), std::pair(true, false));
  EXPECT_EQ(game.picture("pageView/@3/@3/icon"), "gres/pic/lobby_icon_soon.png");

  script("tap leftPageBtn\nwait 0.6");
  EXPECT_EQ(pages().currentPage(), 2);
  EXPECT_EQ(sent("jointGame"), 0U);
}

TEST_F(LobbyPages, TheWheelTurnsAPageANotchAsTheArrowsDo) {
  enterLobby();
  // The rounds build on each other: from page 0 one notch leads to 1, two more to 3, a further one
  // stays at 3, and one back gives 2. Changing the order changes the expected pages.
  for (const auto& [notches, page] : {std::pair{-1.f, 1}, {-2.f, 3}, {-1.f, 3}, {1.f, 2}}) {
    game.wheel({480, 300}, {0, notches});
    game.wait(0.6);
    EXPECT_EQ(pages().currentPage(), page);
  }
  EXPECT_EQ(arrows(), std::pair(true, true));
  EXPECT_EQ(sent("jointGame"), 0U);
}

TEST_F(LobbyPages, RouletteGamesTakeNoPlaceAndUnknownGamesDoNoHarm) {
  enterWith(
      R"([{"id": 1, "playID": 1, "vipLv": 3}, {"id": 6, "playID": 2}, {"id": 2, "playID": 1, "vipLv": 77},
                {"id": 1014, "playID": 1, "lock": 0}, {"id": 3, "playID": 5}])");
  EXPECT_EQ(pages().pageCount(), 1);
  // Five games are listed and game 6 gets no tile, which leaves four on one page.
  EXPECT_EQ(pages().item(0).children().size(), 4U);
  EXPECT_EQ(game.find("pageView/#6"), nullptr);
  // Game 2 is third in the list but stands in the second place, so the game left out before it
  // leaves no gap.
  EXPECT_EQ(game.node("pageView/#2").position().x, 213);
  EXPECT_EQ(game.picture("#1/vipLevel"), "item_N_1053.png");
  EXPECT_EQ(game.find("#3/vipBadge"), nullptr);
  EXPECT_EQ(arrows(), std::pair(false, true));

  // Without an icon there is no lock to show, so the server has the last word.
  game.tap("#1014/itemBack");
  EXPECT_EQ(lastRequest<protocol::JointGame>().gameID, 1014);
}

// As a newer server may list, or a falsified reply: a game without a picture here gets no tile. One that has
// a picture and no animated icon shows the picture alone, paylines or not, unless it is a slot machine of
// ours.
TEST_F(LobbyPages, AGameWhoseTileThisVersionCannotShowGetsNone) {
  // The capture has to start before the lobby is entered, because the messages are written while
  // the tiles are built.
  testing::internal::CaptureStderr();
  enterWith(R"([{"id": 0, "playID": 1, "line": 25}, {"id": 2, "playID": 1}, {"id": -999999999, "playID": 1},
                {"id": 8, "playID": 1}, {"id": 1014, "playID": 1, "line": 25}, {"id": 1015, "playID": 1}])");
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pages().pageCount(), 1);
  // Places are 190 apart: 23, 213 and 403. The three games shown fill them in list order, although
  // games without a tile stand between them.
  EXPECT_EQ(game.node("pageView/#2").position().x, 23);
  EXPECT_EQ(game.node("pageView/#1014").position().x, 213);
  EXPECT_EQ(game.find("#1014/lineStrip"), nullptr);
  EXPECT_EQ(game.node("pageView/#1015").position().x, 403);
  std::string told;
  // The expected lines are joined into one string, so the messages must follow each other in list
  // order with nothing between them.
  for (const int lacked : {0, -999999999, 8})
    told += fmt::format("The server listed game {}, whose tile this version cannot show\n", lacked);
  EXPECT_THAT(console, testing::HasSubstr(told));
  EXPECT_EQ(console.find("1014"), std::string::npos);
}

TEST_F(LobbyPages, ALockedTileOnlyShakesItsPadlock) {
  enterLobby();
  // Game 5's tile is on the second page, so the page is turned before the tile can be tapped.
  script("tap rightPageBtn\nwait 0.6\nexpect #5/lockLv 2");
  forget();
  game.tap("#5/itemBack");
  game.wait(0.1);
  EXPECT_THAT(sounds(), ElementsAre("common_button.mp3", "unlock.mp3"));
  // The padlock is tilted 0.1 s after the tap and has to be at rest again by 1.5 s.
  EXPECT_GT(game.node("#5/padlock").rotation().x, 5);
  game.wait(1.4);
  EXPECT_NEAR(game.node("#5/padlock").rotation().x, 0, 0.01);
  EXPECT_EQ(sent("jointGame"), 0U);
  // A tap on a locked tile must not count as an entry, or it would use up the report that is made
  // only for the first one.
  EXPECT_EQ(game.app().config().counter("Enter"), 0);
}

TEST_F(LobbyPages, OnlyTheFirstTapEverIsReported) {
  enterLobby();
  forget();
  // Both joins fail so that the lobby stays for a second tap, on another tile. Two taps and one
  // host call show that the report is made once for the player and not once for each game.
  script("fail jointGame 2\ntap #1/itemBack\nwait 0.2\ntap #2/itemBack\nwait 0.2");
  EXPECT_THAT(hostCalls(), ElementsAre("setFlurryMsg"));
  EXPECT_THAT(lastHostArgs("setFlurryMsg"), ElementsAre("Enter", "1"));
}

TEST_F(LobbyPages, AJackpotStaysWithItsGameWhenTheListChanges) {
  const auto listed = [](int id, int jackpot) {
    return fmt::format(R"({{"id": {}, "playID": 1, "others": {{"jackpot": {{"chips": {}}}}}}})", id, jackpot);
  };
  enterWith(fmt::format("[{}, {}]", listed(1, 10'000), listed(2, 20'000)));
  // The poll turns the order round and puts a new game in front. Matching by position would give
  // the first tile 33,000, whereas matching by id gives it 11,000.
  pollsList(fmt::format("[{}, {}, {}]", listed(3, 33'000), listed(2, 22'000), listed(1, 11'000)));
  game.wait(6.2);
  EXPECT_EQ(game.text("#1/jackpotNum"), "11,000");
  EXPECT_EQ(game.text("#2/jackpotNum"), "22,000");
  // A poll adds no tile to a lobby that is already built, but the new game is known to netData().
  EXPECT_EQ(game.find("pageView/#3"), nullptr);
  EXPECT_NE(netData().findGame(3), nullptr);
}

TEST_F(LobbyPages, IconParticlesPauseForADragAndNeverPileUp) {
  enterWith(
      R"([{"id": 1009, "playID": 1, "lock": 0}, {"id": 1011, "playID": 1}, {"id": 1012, "playID": 1}])");
  // Counts the children of each tile's particle node; a paused icon has none.
  const auto emitters = [this] {
    std::vector<std::size_t> counts;
    for (const auto* path : {"#1009/Particle", "#1011/Particle", "#1012/Particle"})
      counts.push_back(game.node(path).children().size());
    return counts;
  };
  // The finger moves without being released, so the drag is still going on when the emitters are
  // counted.
  script("press 400 300\nmove 350 300");
  EXPECT_THAT(emitters(), ElementsAre(0, 0, 0));
  script("release\nwait 0.6");
  // Repeated taps on one tile must not add an emitter each; the count stays at one for all three
  // tiles.
  for (int taps = 0; taps < 20; ++taps) game.tap("#1009/itemBack");
  EXPECT_THAT(emitters(), ElementsAre(1, 1, 1));
}

TEST_F(LobbyPages, ThePollsLoadingBoxDoesNotCancelATouchUnderWay) {
  enterLobby();
  // The delayed reply makes the poll last while the finger is down, and the press of 3.3 s is long
  // enough to meet one. The release must still count as a tap on the tile.
  script("fail jointGame\ndelay getFBRequestNum 1\npress #1/itemBack\nwait 3.3\nrelease");
  EXPECT_THAT(requests(), Contains("jointGame"));
}

}  // namespace
}  // namespace app::lobby
