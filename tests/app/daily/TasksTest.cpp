/*
 * Leads the daily tasks from progress to reward on either host. Progress is made in three ways:
 * rounds raised directly on the server, a watched video and a purchase. Finished tasks are then
 * collected row by row, each filling a segment on the way to the chest. Further tests cover the
 * video's absence, odd replies and the celebration of a finished task.
 */
#include <fmt/core.h>

#include "app/daily/DailyTest.h"
#include "server/frame/Hall.h"

namespace app {
namespace {

using testing::Contains;

class Tasks : public support::DailyTest {
protected:
  /// The local server's tasks, from the top of the list.
  enum Row { kJungleSpins, kJungleWins, kEmpireSpins, kVideo, kInvite, kPurchase };

  void SetUp() override { enterLobby(); }

  // The path of a part within a row, such as goodsLV/@3/CollectBtn for the video task.
  static std::string in(int row, std::string_view name) { return fmt::format("goodsLV/@{}/{}", row, name); }

  void press(int row) {
    auto& list = dynamic_cast<engine::ListView&>(game.node("goodsLV"));
    // The rows do not all fit into view, so the list is moved to the end that shows the wanted one
    // before the tap.
    row <= kVideo ? list.scrollToStart() : list.scrollToEnd();
    tap(in(row, "CollectBtn"));
  }

  int filledSegments() {
    int filled = 0;
    for (int segment = 1; segment <= 5; ++segment)
      filled += game.isShown(fmt::format("taskloading{}", segment));
    return filled;
  }

  /// Rounds that bring no level, whose box would cover the panel.
  void play(int gameId, int rounds, Amount won) {
    const server::Round round{.gameId = gameId, .stake = 1000, .won = won};
    const server::PlayerId id = serverPlayer().id;
    // Raises the event that the hall's listeners expect after a round, so no game has to be
    // opened. The player is looked up inside the transaction and used only there.
    game.server().transact([&](server::Hall& hall) {
      server::Player& player = *hall.players.find(id);
      for (int played = 0; played < rounds; ++played) hall.events.roundPlayed.raise(player, round);
    });
  }

  void watchVideo() {
    game.untilShown("Watching/watchingBtn");
    tap("taskInfoBtn");
    press(kVideo);
    script("tap watchingAccetpBtn\nuntil watchCollect");
    tap("watchCollect");
  }

  void buyChips() {
    tap("taskInfoBtn");
    press(kPurchase);
    tap("ShopBox/cell6");
    game.untilShown("ShopBox/TaskInfoFinish");
    tap("ShopBox/returnBtn");
  }
};

TEST_P(Tasks, FiveOfThemLeadToTheChestAndTheNextDayBringsNewOnes) {
  // Stops one short of the 20 spins, so that the label can be read as 19 / 20 before the next
  // round finishes the task.
  play(3, 19, 1000);
  tap("taskInfoBtn");
  EXPECT_EQ(game.text(in(kJungleSpins, "taskName")), "Spin 20 times in Jungle Eyes");
  EXPECT_EQ(game.text(in(kJungleSpins, "currentNum")), "19 / 20");
  EXPECT_EQ(game.text(in(kJungleSpins, "goodsNum")), "X10000");
  script("expect goodsNum0 100000\nexpect vipexp0 30");
  tap("TaskInfo/closeBtn");

  play(3, 1, 1000);
  // These rounds win nothing, so in this game only the spins can make progress.
  play(4, 30, 0);
  game.untilShown("TaskInfoFinish");
  watchVideo();
  buyChips();

  const Amount chips = user().chips;
  tap("taskInfoBtn");
  int collected = 0;
  // The invitation is left out: five of the six tasks are enough for the chest.
  for (const Row row : {kJungleSpins, kJungleWins, kEmpireSpins, kVideo, kPurchase}) {
    // The chest must still be closed before each collection, the fifth included.
    EXPECT_TRUE(game.isShown("complete0"));
    press(row);
    EXPECT_TRUE(game.isShown(in(row, "finish")));
    EXPECT_FALSE(game.isShown(in(row, "CollectBtn")));
    EXPECT_EQ(filledSegments(), ++collected);
  }
  EXPECT_EQ(game.node("goodsLV").content().position().y, 0) << "the list stays at its end";
  const Amount vipExp = user().vipExp;
  tap("conllectBtn");
  EXPECT_EQ(user().vipExp, vipExp + 30);
  EXPECT_TRUE(game.isShown("tasktime"));
  EXPECT_EQ(game.text("tasktime"), ex::getTimeStr(netData().mtasktime));
  EXPECT_GT(netData().mtasktime, 0);
  tap("TaskInfo/closeBtn");
  // The five tasks bring 100,000 together, and the chest adds the other 100,000.
  expectChips(chips + 100'000 + 100'000);
  EXPECT_EQ(eventValues("Quest"), onPhone() ? Texts({"3-1", "5-1", "2-1", "4-1", "6-1"}) : Texts());
  expectUses("Finish", 1);

  game.skip(kDaySeconds);
  tap("taskInfoBtn");
  // A new day empties the segments and the progress, even though the game was not restarted.
  EXPECT_EQ(filledSegments(), 0);
  EXPECT_EQ(game.text(in(kJungleSpins, "currentNum")), "0 / 20");
}

TEST_P(Tasks, TheVideoTaskSaysSoWhileThereIsNoVideo) {
  tap("taskInfoBtn");
  game.callHostEntry(entry::kVideoUnavailable);
  press(kVideo);
  // The notice lies over the panel, so its close button cannot be reached until the notice is
  // gone.
  EXPECT_THROW(game.tap("TaskInfo/closeBtn"), std::runtime_error);
  tap("watchingShow/watchingBtn");

  game.callHostEntry(entry::kVideoAvailable);
  press(kVideo);
  // With a video at hand, the same button closes the panel and leads on to the offer.
  EXPECT_FALSE(game.find("TaskInfo"));
  EXPECT_TRUE(game.isShown("tipswa"));
}

TEST_P(Tasks, OddRepliesGetHarmlessDefaults) {
  // Both tasks fill a segment, although one has the unknown state 7. Missing rewards are shown as
  // 0, and the negative time as 00:00:00.
  game.line().patch("TaskInfo", R"({"state": 1, "items": [], "current": 9, "tasktime": -5000,
                                    "info": [{"id": 9, "state": 1}, {"id": 2, "state": 7, "current": 5}]})");
  tap("taskInfoBtn");
  EXPECT_EQ(filledSegments(), 2);
  script("expect goodsNum1 0\nexpect goodsLV/@0/goodsNum X0\nexpect tasktime 00:00:00");
  EXPECT_TRUE(game.isShown(in(1, "finish")));

  // The reply to a collection may bring no tasks at all, and then the finished day takes the place
  // of the list.
  game.line().patch("getTaskInfo", R"({"flag": 0, "state": 5, "info": []})");
  press(0);
  EXPECT_TRUE(game.isShown("complete2"));
  EXPECT_TRUE(game.isShown("dailyComplete"));
  EXPECT_FALSE(game.isShown("goodsLV"));
}

TEST_P(Tasks, TheCelebrationPlaysOnceAndLetsTouchesThrough) {
  // Sets the news on the server's player, so the celebration comes without any task being done.
  editPlayer([](server::Player& player) { player.news.taskDone = true; });
  game.untilShown("TaskInfoFinish");
  const double start = game.now();
  EXPECT_THAT(sounds(), Contains("complete.mp3"));
  // The tap has to reach the lobby's button through the celebration, and the panel it opens then
  // lies above it.
  tap("taskInfoBtn");
  EXPECT_TRUE(game.node("TaskInfo").isDrawnAfter(game.node("TaskInfoFinish")));
  game.untilGone("TaskInfoFinish");
  EXPECT_NEAR(game.now() - start, 2.55, 0.05);
  // Another second shows that the news was used up and does not start the celebration again.
  game.wait(1);
  EXPECT_FALSE(game.find("TaskInfoFinish"));
}

INSTANTIATE_TEST_SUITE_P(On, Tasks, testing::Bool(), Tasks::hostName);

}  // namespace
}  // namespace app
