/*
 * Feeds JSON replies into User and OtherUser records to show which members a partial reply may
 * change, then runs a whole game to see what outlives a reply, a restart or a save. The plain
 * record tests need no game, while the others reach the config, the audio engine and NetData
 * through the GameTest fixture. Each alias of that fixture only gives its tests a suite name of
 * their own.
 */
#include "app/gex/ExBase64.h"
#include "support/GameTest.h"

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

protocol::UserInfo info(std::string_view json) {
  return protocol::fromJsonText<protocol::UserInfo>(json).value();
}

TEST(PlayerRecords, KeepPendingCelebrationsUntilTheyAreShownOrErased) {
  User user;
  user.copy(info(
      R"({"pic": 17, "exp": 5, "vipLvUp": 2, "taskState": 1, "lock": [5], "lvUpRewards": [{"num": 9}]})"));
  // A User's picture is held one below the number sent, 17 becoming 16, while an OtherUser keeps
  // the sent 20 unchanged.
  EXPECT_EQ(user.pic, 16);
  // Neither a zero nor an absent key wipes a pending level: vipLvUp stays 2, and the lists keep
  // their single entries.
  user.copy(info(R"({"vipLvUp": 0})"));
  EXPECT_EQ(std::tuple(user.exp, user.vipLvUp, user.taskState, user.lock.size(), user.lvUpRewards.size()),
            std::tuple(5, 2, 1, 1u, 1u));
  // A list that is present but empty does erase, and an empty object counts as an empty list.
  user.copy(info(R"({"lock": [], "lvUpRewards": {}})"));
  EXPECT_THAT(user.lock, IsEmpty());
  EXPECT_THAT(user.lvUpRewards, IsEmpty());

  OtherUser other;
  // With both keys sent, statisticsInfo wins, so the first game is 2 and not 1.
  other.copy(info(R"({"pic": 20, "statistics": [{"gameId": 1}], "statisticsInfo": [{"gameId": 2}]})"));
  EXPECT_EQ(std::pair(other.pic, other.statistics.at(0).gameId), std::pair(20, 2));
}

TEST(PlayerRecords, TakeOnlyLettersAsACountry) {
  // One wrong character rejects the whole text: the space in "U S" gives UN, not US.
  for (const auto& [sent, taken] : {std::pair{"US", "US"}, {"", "UN"}, {"../../x", "UN"}, {"U S", "UN"}}) {
    User user;
    user.copy(protocol::UserInfo{.flags = sent});
    EXPECT_EQ(user.flags, taken);
  }
}

using StoredRecords = support::GameTest;

TEST_F(StoredRecords, AnOldSignInRecordMovesToTheProtectedStorage) {
  const Ports& ports = game.app().ports();
  Config& config = game.app().config();
  // A stored text that cannot be read must give an empty optional, not an exception or a
  // half-filled record.
  for (const char* unreadable : {"", "!!!!", "abc"}) {
    ports.store.setString("login", unreadable);
    EXPECT_FALSE(config.readRes<LoginRecord>());
  }
  // Standard Base64 would give "e30=" here, so this pins the app's own variant, in which the old
  // records are written.
  EXPECT_EQ(ExBase64::encode("{}"), "9to=");

  ports.store.setString("login", ExBase64::encode(R"({"account": "7", "password": "secret"})"));
  config.saveRes(config.readRes<LoginRecord>().value());
  // Saving also removes the old key, so the lookup falls back to the default passed in.
  EXPECT_EQ(ports.store.getString("login", "gone"), "gone");
  EXPECT_EQ(config.readRes<LoginRecord>().value().password, "secret");
}

using SoundSwitches = support::GameTest;

TEST_F(SoundSwitches, LastOverARestartAndBringBackTheMusicLastAskedFor) {
  game.app().toggleSound();
  game.restart();
  engine::AudioEngine& audio = game.app().audio();
  // Asked for while the sound is off, this music stays silent but is remembered, and is the first
  // sound heard after the switch.
  audio.playMusic("res/gres/audio/main_back.mp3");
  EXPECT_FALSE(audio.playEffect("res/gres/audio/cm.mp3"));
  EXPECT_THAT(sounds(), IsEmpty());

  game.app().toggleSound();
  game.app().applySoundSwitches();
  EXPECT_TRUE(audio.playEffect("gres/audio/cm.mp3"));
  EXPECT_THAT(sounds(), ElementsAre("main_back.mp3", "cm.mp3"));
}

using SharedState = support::GameTest;

TEST_F(SharedState, RunsTournamentClocksThroughEveryListThatHoldsThem) {
  const protocol::GameTerms clock{.match = protocol::MatchTerms{.overTime = 500}};
  netData().setRecommendedGames(
      {{.id = 1, .others = clock}, {.id = 2, .type = protocol::GameType::Tournament, .others = clock}});
  netData().dealGameInfo({{.id = 3, .type = protocol::GameType::Tournament, .others = clock}});
  game.wait(1);
  // A second takes 1000 off a tournament's clock, 500 - 1000 = -500, in the recommended list and
  // in the dealt one. Game 1 is no tournament and keeps its 500.
  for (const auto& [id, left] : {std::pair{1, 500}, {2, -500}, {3, -500}}) {
    EXPECT_NEAR(*netData().findGame(id)->others.match->overTime, left, 0.01);
  }
}

}  // namespace
}  // namespace app
