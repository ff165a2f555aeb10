/*
 * Plays a day of tasks through the server's orders and checks progress, rewards and renewal.
 * Rounds are put straight into the hall by a transaction, while reading and collecting go through
 * the same calls that a client makes. Order matters, as reading the lobby uses up a celebration
 * and collecting changes the state that later steps check.
 */
#include "protocol/Daily.h"
#include "protocol/Shop.h"
#include "protocol/Social.h"
#include "server/ServerFixture.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

class DailyTasks : public ServerFixture {
protected:
  void play(int rounds, const Round& round) {
    server().transact([&](Hall& hall) {
      for (int i = 0; i < rounds; ++i) hall.recordRound(*hall.players.findByAccount(me.account), round);
    });
  }

  // Asks the server anew each time, so two calls may differ. An unknown id gives an index equal to
  // the size, and at() throws.
  TaskRecord task(int id) {
    const auto tasks = call<TaskInfo>().info;
    return tasks.at(static_cast<std::size_t>(std::ranges::find(tasks, id, &TaskRecord::id) - tasks.begin()));
  }

  TasksReply collect(int id) { return call<GetTaskInfo>({{}, id}); }
};

TEST_F(DailyTasks, AdvanceOnlyByTheirOwnDeedsAndAreCelebratedOnce) {
  play(50, {.gameId = 1, .stake = 500, .won = 1000});
  play(19, {.gameId = 3, .stake = 500, .won = 100});
  call<FacebookInvite>({{}, " , ,"});
  EXPECT_EQ(task(1).current, 0);
  EXPECT_EQ(task(2).current, 0);
  // Only the 19 rounds of game 3 count, 19 * 100 = 1900; the 50 wins in game 1 add nothing.
  EXPECT_EQ(task(5).current, 1900);
  EXPECT_FALSE(collect(3).ok());
  EXPECT_EQ(call<GetLobbyInfo>().task, 0);

  play(1, {.gameId = 3, .stake = 500});
  // Both values are taken from one reply, because the next reading of the lobby no longer carries
  // taskState.
  const auto lobby = call<GetLobbyInfo>();
  EXPECT_EQ(lobby.task, 1);
  EXPECT_EQ(lobby.user->taskState, 1);

  play(1, {.gameId = 3, .stake = 500});
  EXPECT_FALSE(call<GetLobbyInfo>().user->taskState);
  EXPECT_EQ(task(3).current, task(3).upper);
  EXPECT_EQ(task(3).state, TaskState::Ready);
}

TEST_F(DailyTasks, FiveWithoutAnInvitationOpenTheChestAndNothingPaysTwice) {
  play(20, {.gameId = 3, .stake = 500, .won = 1000});
  play(30, {.gameId = 4, .stake = 500});
  call<Watching>();
  call<GetOrderInfo>({{}, call<GetBuyGoods>({{}, 1}).info.id});
  // Taken after the deeds, since watching a video pays chips too.
  const Player before = player();
  restart();

  Amount chips = before.chips;
  for (const int id : {2, 3, 4, 5, 6}) {
    EXPECT_FALSE(collect(GetTaskInfo::kChest).ok());
    chips += task(id).items.at(0).num;
    collect(id);
    const auto again = collect(id);
    EXPECT_EQ(again.user->chips, chips);
    // Tasks 2 to 6 are collected in turn, so the count runs from 1 to 5.
    EXPECT_EQ(again.current, id - 1);
    EXPECT_EQ(task(id).state, TaskState::Collected);
  }
  EXPECT_EQ(call<TaskInfo>().state, TaskState::Ready);
  EXPECT_EQ(call<GetLobbyInfo>().task, 1);

  collect(GetTaskInfo::kChest);
  const auto chest = collect(GetTaskInfo::kChest);
  EXPECT_EQ(chest.state, TaskState::Collected);
  EXPECT_EQ(chest.user->chips, chips + chest.items.at(0).num);
  EXPECT_EQ(chest.user->vipExp, before.vipExp + chest.items.at(1).num);
  EXPECT_EQ(call<GetLobbyInfo>().task, 0);
  EXPECT_FALSE(collect(7).ok());
}

TEST_F(DailyTasks, RenewWhenTheCountdownEnds) {
  call<FacebookInvite>({{}, "22222,33333"});
  const std::chrono::milliseconds left{collect(1).tasktime};
  EXPECT_EQ(left, 12h);
  // One millisecond before the end nothing has changed yet; the next wait crosses it.
  wait(left - 1ms);
  EXPECT_EQ(task(1).state, TaskState::Collected);
  wait(1ms);
  EXPECT_EQ(task(1).state, TaskState::InProgress);
  EXPECT_FALSE(collect(1).ok());
}

}  // namespace
}  // namespace server
