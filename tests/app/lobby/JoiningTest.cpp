/*
 * Follows a player into a room from a tile, a tournament's box, the roulette picker or the
 * kicked-out screen, and checks how each refusal ends. Joins start by a tap or straight through
 * netData(), and the server's reply, not the request, settles which room opens. A patched reply
 * serves once, so the same button can be refused and then succeed within one test.
 */
#include <fmt/format.h>

#include "app/views/Screens.h"
#include "app/views/lobby/Roulettes.h"
#include "support/GameTest.h"

namespace app::lobby {
namespace {

using protocol::JointGame;
using protocol::PlayKind;

class Joining : public support::GameTest {
protected:
  void SetUp() override { enterLobby(); }

  void askForTerms(int gameId, PlayKind kind) {
    netData().sendGetGameInfo(gameId, kind);
    game.untilShown("MatchBox");
  }

  // Sets the current game by hand, because the picker is opened here without the tile or reply
  // that would have chosen it.
  void pickTableOf(int gameId) {
    netData().mPlayID = PlayKind::Roulette;
    netData().mGameID = gameId;
    open<Roulettes>(Roulettes::kZ);
    game.wait(0.2);
  }
};

TEST_F(Joining, ATileLeadsToItsRoom) {
  script("tap #2/itemBack\nuntil screen solt1.MainScene");
  EXPECT_EQ(netData().mGameID, 2);
}

TEST_F(Joining, TheRouletteTileLeadsToTheWheel) {
  script("tap #1014/itemBack\nuntil screen roulette.MainScene");
  // The tile's id, 1014, is not the id of the game joined: the player ends up in game 6.
  EXPECT_EQ(netData().mGameID, 6);
}

TEST_F(Joining, EachRefusalIsExplained) {
  // Ten chips are too few for game 1013. The next refusal, for game 1012, shows other pictures, so
  // the box depends on the reason and not just on being refused.
  editPlayer([](server::Player& player) { player.chips = 10; });
  script("tap rightPageBtn\nwait 0.6\ntap #1013/itemBack\nuntil CueBack");
  EXPECT_EQ(game.picture("cueInfo"), "cue_item_1007.png");
  EXPECT_EQ(game.picture("getcueBtn"), "cue_item_1005.png");
  script("tap CueBack/okBtn\nuntil gone CueBack");

  netData().sendJointGame(1012, PlayKind::Slots);
  game.untilShown("CueBack");
  EXPECT_EQ(game.picture("cueInfo"), "cue_item_1002.png");
  EXPECT_EQ(game.picture("getcueBtn"), "cue_item_1004.png");
  script("tap getcueBtn\nuntil ShopBox\nuntil gone CueBack");
}

TEST_F(Joining, AnUnknownKindOfPlayLeavesThePlayerInTheLobby) {
  game.line().patch("jointGame", R"({"playID": 3, "roomID": 77})");
  script("tap #1/itemBack\nwait 0.3");
  EXPECT_EQ(game.screen(), screen::kLobby);
  // The reply has been taken in, as its room number shows; only the change of screen is held back.
  EXPECT_EQ(netData().mRoomID, 77);
}

// As a newer server may name a game that this version has no machine for, or a falsified reply any number: a
// slot game without a theme here, a tournament's theme played freely, which has no reel frame, and a roulette
// table at a slot machine or at a game that this version does not have.
TEST_F(Joining, ARoomThatThisVersionCannotOpenLeavesThePlayerWhereTheyWereAndSaysWhy) {
  struct Case {
    std::string_view screen;
    std::string_view tap;
  };
  struct Offer {
    int gameId;
    PlayKind kind;
  };
  // The patched reply carries just an id and a kind, so the type has to be changed in the client's
  // own list of games.
  const auto listTournamentsAsFree = [this] {
    for (const auto& listed : netData().mAllGames) listed->type = protocol::GameType::FreePlay;
  };
  for (const auto& [screen, tap] :
       {Case{screen::kLobby, "#2/itemBack"}, Case{screen::kKickedOut, "rejoinBtn"}}) {
    if (screen == screen::kKickedOut) {
      // The rejoin button asks for the game kept here, so it must be set before the screen is run.
      netData().mGameID = 3;
      game.app().run(screen::kKickedOut);
      script("until KickBox");
    }
    for (const auto [gameId, kind] :
         {Offer{100, PlayKind::Slots}, Offer{0, PlayKind::Slots}, Offer{-1, PlayKind::Slots},
          Offer{6, PlayKind::Slots}, Offer{1013, PlayKind::Slots}, Offer{1, PlayKind::Roulette},
          Offer{1012, PlayKind::Roulette}, Offer{-999999999, PlayKind::Roulette}}) {
      // Names the offer and screen in a failure message, since sixteen combinations share the
      // checks below.
      SCOPED_TRACE(fmt::format("game {} of kind {} on {}", gameId, static_cast<int>(kind), screen));
      game.line().patch("jointGame",
                        fmt::format(R"({{"gameID": {}, "playID": {}}})", gameId, static_cast<int>(kind)));
      forget();
      // gtest allows one stderr capture at a time, so each round must end its own before the next
      // begins.
      testing::internal::CaptureStderr();
      // Repeated in every round because a poll can bring in the listed games afresh.
      listTournamentsAsFree();
      game.tap(tap);
      game.wait(1);
      const std::string console = testing::internal::GetCapturedStderr();
      EXPECT_EQ(game.screen(), screen);
      // The room is refused before any of its data is asked for.
      EXPECT_EQ(sent("getInfo"), 0U);
      EXPECT_EQ(game.text("TipsBox/tips"), "This game needs a newer version of Spinhall.");
      EXPECT_EQ(std::ranges::count(console, '\n'), 1) << console;
      EXPECT_THAT(console, testing::HasSubstr(fmt::format("game {}", gameId)));
      // Gives the tip time to go, so that the next round does not find the old message.
      game.wait(3);
    }
  }
  EXPECT_TRUE(game.isShown("KickBox"));
  script("tap rejoinBtn\nuntil screen solt1.MainScene");
  // Eight refused replies named other games, yet the button still asks for game 3: a refusal must
  // not replace the remembered game.
  EXPECT_EQ(lastRequest<JointGame>().gameID, 3);
}

TEST_F(Joining, AKickedPlayerRejoinsAfterARefusal) {
  netData().mGameID = 3;
  game.app().run(screen::kKickedOut);
  game.line().patch("jointGame", R"({"flag": 7})");
  script("until KickBox\ntap rejoinBtn\nuntil CueBack\ntap getcueBtn\nuntil gone CueBack");
  // The refusal was a single patched reply, so the second attempt gets the server's ordinary
  // answer.
  script("tap rejoinBtn\nuntil screen solt1.MainScene");
  EXPECT_EQ(lastRequest<JointGame>().gameID, 3);
}

TEST_F(Joining, AKickedPlayerIsNotToldAgainInTheLobby) {
  game.app().run(screen::kKickedOut);
  script("until KickBox\ntap mainLobbyBtn\nuntil screen MainScene\nwait 0.2");
  // One entry comes from SetUp() and one from the way back to the lobby.
  EXPECT_EQ(sent("entry"), 2U);
  EXPECT_FALSE(game.isShown("KickBox"));
}

TEST_F(Joining, TheSlotTournamentsBoxShowsItsTermsAndJoins) {
  askForTerms(1013, PlayKind::Slots);
  script("expect time1 00:05:00\nexpect cost1 10,000");
  EXPECT_EQ(game.picture("costIcon1"), "item_icon_2001.png");
  EXPECT_FALSE(game.isShown("rouletteBack"));
  // The join fails so that the box is still there to be closed with its own button.
  script("fail jointGame\ntap jointBtn\nwait 0.2");
  EXPECT_EQ(lastRequest<JointGame>().gameID, 1013);
  script("tap MatchBox/returnBtn\nuntil gone MatchBox");
}

TEST_F(Joining, TheRouletteTournamentsBoxFollowsTheClockAndOutlivesItsGame) {
  // The time is in milliseconds: 3725000 is 3725 s, or 1 h, 2 min and 5 s. Item 5 among the
  // rewards has no picture, so its place stays empty.
  game.line().patch("getGameInfo", R"({"info": {"others": {"match":
      {"overTime": 3725000, "rewards": [100002, 5, 100003, 100004, 100005]}}}})");
  askForTerms(7, PlayKind::Roulette);
  script("expect time2 01:02:05\nexpect round 6");
  EXPECT_FALSE(game.isShown("slotBack"));
  EXPECT_EQ(game.picture("item1"), "item_icon_2002.png");
  EXPECT_EQ(game.picture("item2"), "");

  game.wait(4.1);
  // Counting down alone would leave about 01:02:01, so a value under ten minutes shows that the
  // box has taken over the time from a later poll.
  EXPECT_THAT(game.text("time2"), testing::StartsWith("00:0"));
  // Every later poll now lacks the game. The box stays open with its clock at zero, and its join
  // button sends nothing.
  game.line().always("getLobbyInfo", R"({"recommendGames": []})");
  script("wait 3\nexpect time2 00:00:00\ntap jointBtn");
  EXPECT_EQ(sent("jointGame"), 0U);
}

TEST_F(Joining, ThePickerJoinsTheTableThatIsTapped) {
  pickTableOf(6);
  EXPECT_EQ(game.picture("rouBtn1"), "base_item_1007.png");
  // The refusal of the third table must leave the picker usable, since the second table is tapped
  // right after it.
  script("tap rouBtn3\nuntil CueBack\ntap CueBack/closeBtn\ntap rouBtn2\nuntil screen roulette.MainScene");
  EXPECT_EQ(netData().mGameID, 102);
}

TEST_F(Joining, ThePickersEmptyPlacesDoNothing) {
  game.line().patch("getPlayInfo", R"({"games": [{"id": 7, "others": {"bet": 999999, "maxBet": 1500000}}]})");
  pickTableOf(7);
  EXPECT_EQ(game.picture("rouBtn1"), "base_item_1002.png");
  // Amounts are cut and not rounded: 999999 gives 999K instead of 1000K, and 1500000 gives 1M
  // instead of 2M. The second place has no game and ignores the tap, though it shows a figure.
  script("expect roumin1 999K\nexpect roumax1 1M\nexpect roumin2 50K\ntap rouBtn2");
  EXPECT_EQ(sent("jointGame"), 0U);
  script("tap Roulettes/closeBtn\nuntil gone Roulettes");
}

}  // namespace
}  // namespace app::lobby
