/*
 * Counts what players do towards the daily tasks, and pays for finished tasks and for the chest.
 * Events raised by other features reach advance, which writes the counts to the player's stored
 * sheet; describe turns that sheet into the panel, and collect marks rewards on it and pays them.
 * They all get the sheet from todaysSheet, which puts an empty one in place of an earlier day's,
 * so nothing has to be reset when a day ends.
 */
#include "server/daily/Tasks.h"

#include <algorithm>
#include <utility>

namespace server {

using namespace protocol;

// Adds an empty entry for a task that the sheet does not hold yet. The reference points into the
// vector, so a later call that adds an entry may leave it dangling.
Tasks::Progress& Tasks::Sheet::progressOf(const Task& task) {
  const auto found = std::ranges::find(tasks, task.id, &Progress::id);
  return found != tasks.end() ? *found : tasks.emplace_back(Progress{.id = task.id});
}

int Tasks::Sheet::collectedTasks() const {
  return static_cast<int>(std::ranges::count(tasks, true, &Progress::collected));
}

Tasks::Tasks(Hall& hall)
    : hall_(hall), terms_(hall.loadRecord<Terms>("tasks")), sheets_(hall.database, "tasks") {
  // TaskInfo only reads. GetTaskInfo, for all its name, collects a reward.
  hall.router.on<TaskInfo>(std::bind_front(&Tasks::describe, this));
  hall.router.on<GetTaskInfo>(std::bind_front(&Tasks::collect, this));
  listen();
}

void Tasks::listen() {
  Events& events = hall_.events;
  events.roundPlayed.listen([this](Player& player, const Round& round) {
    advance(player, "rounds", 1, round.gameId);
    advance(player, "winnings", round.won, round.gameId);
  });
  // The round before the bonus has been counted already, so only the winnings advance here.
  events.bonusWon.listen(
      [this](Player& player, const Round& bonus) { advance(player, "winnings", bonus.won, bonus.gameId); });
  events.friendsInvited.listen([this](Player& player, int count) { advance(player, "invitations", count); });
  events.videoWatched.listen([this](Player& player) { advance(player, "videos", 1); });
  events.purchasePaid.listen([this](Player& player) { advance(player, "purchases", 1); });
  events.lobbyPolled.listen([this](const Player& player, GetLobbyInfo::Reply& reply) {
    reply.task = hasRewardWaiting(player) ? 1 : 0;
  });
}

void Tasks::advance(Player& player, std::string_view deed, Amount count, int game) {
  // A round that won nothing arrives here with 0 winnings and costs no write.
  if (count <= 0) return;
  for (const Task& task : terms_.tasks) {
    if (task.counts != deed || task.game != game) continue;
    Sheet sheet = todaysSheet(player);
    Progress& progress = sheet.progressOf(task);
    // A finished task stays as it is, so the news of it is set once, by the deed that reaches the
    // goal.
    if (progress.count >= task.goal) continue;
    // Stops at the goal, which the equality test below relies on: 90 of 100 and a win of 50 give
    // 100, not 140.
    progress.count = std::min(progress.count + count, task.goal);
    if (progress.count == task.goal) player.news.taskDone = true;
    sheets_.save(player.id, sheet);
  }
}

TasksReply Tasks::describe(const Player& player) const {
  Sheet sheet = todaysSheet(player);
  TasksReply reply;
  // The time left until the sheet's day is over.
  reply.tasktime = (sheet.day + 1) * kDay - hall_.now();
  for (const Task& task : terms_.tasks) {
    // This may add entries to the sheet, but the sheet is a local copy that is not saved, so
    // looking at the panel changes nothing.
    const Progress progress = sheet.progressOf(task);
    reply.info.push_back({
        .id = task.id,
        .taskName = task.name,
        .items = {{kChipsItem, task.chips}},
        .current = progress.count,
        .upper = task.goal,
        .state = stateOf(progress.count >= task.goal, progress.collected),
    });
  }
  const Chest& chest = terms_.chest;
  // Counts tasks whose reward was collected, not those merely finished. The cap keeps the equality
  // below true when more are collected than the chest asks for: 5 collected of 3 needed show as 3.
  reply.current = std::min(sheet.collectedTasks(), chest.tasks);
  reply.state = stateOf(reply.current == chest.tasks, sheet.chestCollected);
  reply.items = {{kChipsItem, chest.chips}, {kVipExpItem, chest.vipExp}};
  return reply;
}

// Judges by the panel's own reply, so that the lobby's mark and the panel agree.
bool Tasks::hasRewardWaiting(const Player& player) const {
  const TasksReply day = describe(player);
  return day.state == TaskState::Ready ||
         std::ranges::count(day.info, TaskState::Ready, &TaskRecord::state) > 0;
}

// Asking again, as a player does whose reply was lost, pays nothing and brings the panel up to date.
TasksReply Tasks::collect(Player& player, const IdRequest& request) {
  Sheet sheet = todaysSheet(player);
  if (request.id == GetTaskInfo::kChest) {
    collectChest(player, sheet);
  } else {
    collectTask(player, sheet, request.id);
  }
  // Comes before describe, which loads the sheet afresh and would still show the reward as
  // waiting. A Refusal from either helper skips the save.
  sheets_.save(player.id, sheet);

  TasksReply reply = describe(player);
  reply.user = hall_.progression.report(player);
  return reply;
}

void Tasks::collectTask(Player& player, Sheet& sheet, std::int64_t id) const {
  const auto task = std::ranges::find(terms_.tasks, id, &Task::id);
  if (task == terms_.tasks.end()) throw Refusal("There is no such task.");
  Progress& progress = sheet.progressOf(*task);
  if (progress.count < task->goal) throw Refusal("This task is not finished today.");
  // The mark is set in the same step that reads its old value, so a second request finds true and
  // pays nothing.
  if (!std::exchange(progress.collected, true)) player.creditChips(task->chips);
}

void Tasks::collectChest(Player& player, Sheet& sheet) const {
  if (sheet.collectedTasks() < terms_.chest.tasks) throw Refusal("Finish more tasks to open the chest.");
  if (std::exchange(sheet.chestCollected, true)) return;
  player.creditChips(terms_.chest.chips);
  hall_.progression.addVipExperience(player, terms_.chest.vipExp);
}

// A sheet from a later day is kept, so a clock that was set back does not hand out a fresh day.
// Rewards left uncollected go with the old sheet.
Tasks::Sheet Tasks::todaysSheet(const Player& player) const {
  const Day today = dayOf(hall_.now());
  Sheet sheet = sheets_.load(player.id);
  return sheet.day >= today ? sheet : Sheet{.day = today};
}

// Collected goes first, so a task that has been paid stays so even if its goal in the table is
// raised during the day.
TaskState Tasks::stateOf(bool earned, bool collected) {
  if (collected) return TaskState::Collected;
  return earned ? TaskState::Ready : TaskState::InProgress;
}

}  // namespace server
