/*
 * Checks what brings up boxes and rooms from the lobby: its buttons, the events of closing boxes,
 * news in server replies, and debug keys. The fixture either hands an event straight to the
 * running view or runs the lobby screen again, so a test can tell a first lobby from later ones.
 * Changes to the server's player must be made before the reply that is to carry them.
 */
#include "app/views/Screens.h"
#include "support/GameTest.h"

namespace app::lobby {
namespace {

using testing::Contains;

class LobbyDoors : public support::GameTest {
protected:
  // Gives the event to the running view as though a box had just closed, then leaves a moment for
  // requests and new boxes.
  void hear(const mvc::BoxEvent& event) {
    game.app().runningView()->onBoxEvent(event);
    game.wait(0.1);
  }

  /// As a roulette room does it, without "entry".
  void buildLobbyAgain() {
    game.app().run(screen::kLobby);
    game.wait(0.05);
  }

  // Takes the node out directly instead of pressing its close button. It has to go, because two
  // doors lead to ShopBox and a box left over from the first would satisfy the wait for the
  // second.
  void expectBoxAndRemoveIt(std::string_view box) {
    game.untilShown(box);
    game.node(box).removeFromParent();
    game.wait(0.2);
  }
};

TEST_F(LobbyDoors, EachLeadsToItsBox) {
  enterLobby();
  const std::pair<const char*, const char*> doors[] = {
      {"userBtn", "InfoBox"},   {"shopBtn", "ShopBox"},  {"item1Btn1", "ShopBox"},
      {"pushBtn", "GiftsInfo"}, {"singInBtn", "SingIn"}, {"taskInfoBtn", "TaskInfo"},
  };
  for (const auto& [door, box] : doors) {
    game.tap(door);
    expectBoxAndRemoveIt(box);
  }
}

TEST_F(LobbyDoors, TheCalendarGreetsOnceAndItsRewardIsCelebrated) {
  script(
      "until touristBtn\nwait 0.2\ntap touristBtn\nuntil SingIn\nwait 0.5\ntap SingIn/collect\nuntil "
      "ChipsAni");
  game.wait(1.1);
  EXPECT_NE(game.text("chipsTxt"), "200,000");
  buildLobbyAgain();
  EXPECT_FALSE(game.isShown("SingIn"));
}

TEST_F(LobbyDoors, OnlyLaterLobbiesAdvise) {
  // The flag arrives with the single entry reply. The lobby built from that reply stays quiet, the
  // second shows the advice, and the third does not repeat it.
  game.line().always("entry", R"({"pushFB": 1})");
  enterLobby();
  EXPECT_FALSE(game.isShown("PushAdvice"));
  buildLobbyAgain();
  EXPECT_TRUE(game.isShown("PushAdvice"));
  buildLobbyAgain();
  EXPECT_FALSE(game.isShown("PushAdvice"));
}

TEST_F(LobbyDoors, ATaskLeadsToWhereItIsDone) {
  enterLobby();
  for (const auto& [task, gameId] : {std::pair(2, 4), {3, 3}, {5, 3}}) {
    // Tasks 3 and 5 both lead to game 3, so a request kept from the round before could pass for a
    // new one.
    forget();
    // A failed join keeps the lobby on stage, so the next event reaches the same view.
    game.line().fail("jointGame");
    hear({"TaskInfoClose", task});
    EXPECT_EQ(lastRequest<protocol::JointGame>().gameID, gameId) << task;
  }

  forget();
  hear({"TaskInfoClose"});
  hear({"TaskInfoClose", 99});
  // No task and an unknown one, 99, must start nothing. Polling goes on meanwhile, so its mail
  // request is allowed; Each also accepts an empty list.
  EXPECT_THAT(requests(), testing::Each("getNetMailNum"));
  hear({"TaskInfoClose", 1});
  EXPECT_THAT(hostCalls(), Contains("facebookInvite"));
  hear({"TaskInfoClose", 4});
  EXPECT_TRUE(game.isShown("#1080/watchingLayout"));
  hear({"TaskInfoClose", 6});
  EXPECT_TRUE(game.isShown("ShopBox"));
}

TEST_F(LobbyDoors, ALevelUpIsCelebratedAndLiftsItsGamesLock) {
  enterLobby();
  script("tap rightPageBtn\nwait 0.6");
  editPlayer([](server::Player& player) {
    player.level = 2;
    // One reply brings a level-up with its reward, game 5 unlocked, a VIP level and a finished
    // task, and all three boxes have to appear. Game 10 is not in the list and keeps its lock.
    player.news = {{{protocol::kChipsItem, 5000}}, {5}, /*vipLevelUp=*/true, /*taskDone=*/true};
  });
  game.untilShown("LevelUpBox");
  EXPECT_TRUE(game.isShown("VIPLevelUp"));
  EXPECT_TRUE(game.isShown("TaskInfoFinish"));

  // A poll passes while the box is open.
  script("wait 3.5\ntap LevelUpBox/returnBtn\nuntil gone #5/lockLayer");
  EXPECT_TRUE(game.isShown("#10/lockLayer"));
  script("fail jointGame\ntap #5/itemBack");
  EXPECT_EQ(lastRequest<protocol::JointGame>().gameID, 5);
}

TEST_F(LobbyDoors, GamesUnlockedInARouletteRoomAreOpenOnTheWayBack) {
  enterLobby();
  joinGame(1014, screen::kRoulette);
  // Two level-ups whose boxes the room has shown; the second one's list has replaced the first's.
  editPlayer([](server::Player& player) { player.level = 3; });
  user().lv = 3;
  // Only game 10 is left in the list, so game 5 can open only by the player's level. Game 1008
  // stays locked, which shows that the locks are not simply all removed.
  user().lock = {10};
  buildLobbyAgain();
  EXPECT_FALSE(game.isShown("#5/lockLayer"));
  EXPECT_FALSE(game.isShown("#10/lockLayer"));
  EXPECT_TRUE(game.isShown("#1008/lockLayer"));
  // The lobby empties the list once it has been built.
  EXPECT_THAT(user().lock, testing::IsEmpty());
}

// The server tells of a level-up only once, and here its reply is back before the lobby is on stage.
TEST_F(LobbyDoors, ALobbyThatAButtonHasRunHearsItsFirstReplies) {
  enterLobby();
  editPlayer([](server::Player& player) { player.news.levelRewards = {{protocol::kChipsItem, 5000}}; });
  buildLobbyAgain();
  EXPECT_TRUE(game.isShown("LevelUpBox"));
}

TEST_F(LobbyDoors, DebugKeysShowWhatHasNoDoor) {
  enterLobby();
  for (const auto& [key, box] :
       {std::pair('Z', "UnLock"), {'I', "PushAdvice"}, {'B', "VIPLevelUp"}, {'K', "ChipsAni"}}) {
    // The cast works because the letter's character code is taken as the key's value.
    game.key(static_cast<engine::Key>(key));
    expectBoxAndRemoveIt(box);
  }
  script("key V\nwait 0.7\nkey Y");
  EXPECT_FALSE(game.isShown("head"));
  EXPECT_TRUE(game.isShown("head0"));
  EXPECT_EQ(sent("facebookInvite"), 1U);
}

}  // namespace
}  // namespace app::lobby
