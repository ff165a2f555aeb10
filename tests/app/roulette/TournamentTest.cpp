/*
 * Plays the roulette tournament through its rounds, its paid continuation and its end, and checks
 * the ranking, the silence of the room and the settings box on the way. Each test starts inside
 * the tournament room, because SetUp enters it. Playing on is driven by two boxes: MatchTipsBox
 * offers more rounds for an entry fee, and MatchOverBox closes the match. playUntilStopped runs
 * rounds until either of them appears.
 */
#include "app/roulette/RouletteTest.h"
#include "app/views/Screens.h"
#include "engine/widgets/ListView.h"

namespace app::roulette {
namespace {

using testing::IsEmpty;

class RouletteTournament : public RouletteTest {
protected:
  void SetUp() override { enterRoom(Game::Tournament); }

  bool hasEnded() { return game.find("MatchTipsBox") || game.find("MatchOverBox"); }

  /// Gives the number of rounds played.
  int playUntilStopped() {
    // The boxes are looked for before each round, so a call made while one is already open plays
    // nothing and gives 0.
    int rounds = 0;
    for (; !hasEnded(); ++rounds) {
      untilState(RoundState::Betting);
      // Last round's record may lie over the table, so it is declined before betting.
      if (game.isShown("lastRecordBack")) game.tap("lastNoBtn");
      bet(2, 805);
      game.wait(15);
      finishRound();
    }
    return rounds;
  }
};

TEST_F(RouletteTournament, IsPlayedThroughItsRoundsAndPaidOnesUntilTimeIsUp) {
  EXPECT_EQ(game.text("rankRound"), "6/6");
  forget();
  script("tap userBtn\ntap seatBtn1");
  EXPECT_EQ(playUntilStopped(), 6);
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_EQ(game.text("cost"), "10,000");

  const std::string clock = game.text("rankTime");
  // Requests still under way get a moment to finish before the record is cleared. After that the
  // open prompt must send nothing and hold the clock still.
  game.wait(0.1);
  forget();
  game.wait(3);
  EXPECT_THAT(requests(), IsEmpty());
  EXPECT_EQ(game.text("rankTime"), clock);

  const Amount before = serverPlayer().chips;
  game.tap("sureBtn");
  game.untilScreen(screen::kRouletteLoading);
  game.untilScreen(screen::kRouletteMatch);
  EXPECT_EQ(user().chips, before - 10'000);
  EXPECT_EQ(game.text("rankRound"), "6/6");

  // Time may run out before all the paid rounds are played, so six is an upper limit here.
  EXPECT_LE(playUntilStopped(), 6);
  EXPECT_EQ(game.text("MatchOverBox/tips"), "The game mode is over.");
  EXPECT_EQ(game.text("rankTime"), "");
  script("tap returnBtn\nuntil screen MainScene");
  EXPECT_EQ(sent("exitGame"), 1U);
}

TEST_F(RouletteTournament, PlayingOnWithoutTheMeansLeavesThePromptOpen) {
  playUntilStopped();
  // One chip short of the entry of 10,000.
  editPlayer([](server::Player& player) { player.chips = 9'999; });
  game.tap("sureBtn");
  game.wait(1);
  EXPECT_EQ(lastReply<protocol::JointGame>().flag, protocol::Flag::CannotPayEntry);
  EXPECT_EQ(serverPlayer().chips, 9'999);
  script("tap MatchTipsBox/returnBtn\nuntil screen MainScene");
  EXPECT_EQ(sent("exitGame"), 1U);
}

TEST_F(RouletteTournament, ShowsAZeroOnTheBlackDiscAndNoChipBarBetweenRounds) {
  rigResult(37);
  script("tap readyBtn\nuntil winNum\nexpect winNum 00");
  // In the ordinary room a zero leaves winNumBack hidden; here it is shown with a picture of its
  // own.
  EXPECT_EQ(game.picture("winNumBack"), "roulette_icon_1037.png");
  EXPECT_ANY_THROW(game.reach("rankBtn"));
  untilState(RoundState::Waiting);
  EXPECT_FALSE(game.isShown("betChipsBack"));
}

TEST_F(RouletteTournament, TheRankingAndThePrizesAreShownByPlaceWhenTheyArrive) {
  // The places arrive as 4, then 1, so the first row shows that the list is sorted. First place
  // has a picture instead of a number.
  game.line().patch("getRank",
                    R"({"rank": [{"rank": 4, "win": 999}, {"rank": 1, "win": 1500, "user": {"pic": 20}}]})");
  game.tap("rankBtn");
  game.wait(0.6);
  EXPECT_TRUE(game.isShown("rankLV/@0/rank1"));
  EXPECT_FALSE(game.isShown("rankLV/@0/rankNum"));
  script("expect rankLV/@0/chips 1.5K\nexpect rankLV/@1/rankNum 4\nexpect round 6/6");
  EXPECT_EQ(game.text("userBack/name"), user().name);

  // A reply without prizes leaves the ranking on show, and a second press can still bring them.
  game.line().patch("getRankReawrd", R"({"wins": null})");
  script("tap prizesBtn\nwait 0.1");
  EXPECT_TRUE(game.isShown("userBack"));
  script("tap prizesBtn\nwait 0.1\nexpect rankLV/@0/chips 50K");
  EXPECT_EQ(game.picture("rankLV/@5/icon"), "item_icon_2002.png");
  EXPECT_FALSE(game.isShown("userBack"));

  script("tap RankBox/rankBtn\nwait 0.1");
  // Back on the ranking there are 12 rows, no longer the two from the patched reply.
  EXPECT_EQ(dynamic_cast<engine::ListView&>(game.node("rankLV")).itemCount(), 12U);
  script("tap 200 270\nuntil gone RankBox");
}

// The room is silent: a mix made from what the game was heard to play ends the lobby's music at its door.
TEST_F(RouletteTournament, TheLobbysMusicIsHeardToEndAsTheRoomLoads) {
  const std::vector<Span> music = looped("main_back.mp3");
  // A single span means that the loop was started once and not again on the way in.
  ASSERT_EQ(music.size(), 1U);
  EXPECT_GE(music.front().to, music.front().from);
  EXPECT_LE(music.front().to, game.now());
}

TEST_F(RouletteTournament, TheSettingsBoxSwitchesTheSoundAndTheRoomStaysSilent) {
  script("tap menuBtn\ntap soundsBtn\ntap soundSwitch");
  EXPECT_FALSE(game.app().audio().isEffectOpen());
  game.tap("soundSwitch");
  EXPECT_TRUE(game.app().audio().isMusicOpen());
  // Switching sound back on allows music again but must not start any in this room.
  EXPECT_FALSE(game.app().audio().isMusicPlaying());
  script("tap closeBtn\nuntil gone SettingBox");
  EXPECT_FALSE(game.isShown("menuBack"));
}

}  // namespace
}  // namespace app::roulette
