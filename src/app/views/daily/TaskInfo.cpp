/*
 * Shows the day's tasks and the chest from the server's last reply, and counts down the time until
 * they renew. Both kinds of reply end in accept(), which stores the data and repaints the whole
 * panel, so no press changes a row or the chest by itself. The clock lives in netData() rather
 * than here. A press on a task either claims its reward or closes the panel with the task's id for
 * the opener to act on.
 */
#include "app/views/daily/TaskInfo.h"

#include <algorithm>

#include <fmt/core.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Usage.h"
#include "app/views/shop/Figures.h"
#include "engine/Nodes.h"

namespace app {
namespace {

using protocol::TaskRecord;
using protocol::TaskState;

constexpr std::string_view kRowLayout = "res.gres.TaskInfoItem";
constexpr std::string_view kGoPicture = "Task_item_12.png";
constexpr std::string_view kCollectPicture = "Task_item_11.png";
constexpr engine::Color kDoneTint{127, 127, 127};
constexpr int kSegments = 5;
constexpr std::string_view kFirstCollection = "Finish";

// Whatever is neither InProgress nor Ready counts as collected, so a state with no case of its own
// is drawn as done and offers no button.
bool isCollected(TaskState state) {
  return state != TaskState::InProgress && state != TaskState::Ready;
}

}  // namespace

void TaskInfo::onCreate() {
  onButton("closeBtn", [this] { close({kClosed}); });
  // The chest is claimed by the same request as a task, with kChest in place of the task's id, and
  // its reply takes the same way through accept().
  onButton("conllectBtn", [this] { netData().sendgetTaskInfo(protocol::GetTaskInfo::kChest); });
  onButton("watchingBtn", [this] { node("watchingShow").hide(); });
  // Zero seconds take nothing off the clock. The call just fills both labels from the time already
  // in netData(), before the first frame or reply.
  countDown(0);
  everyFrame([this](double seconds) { countDown(seconds); });
  initNet();
}

void TaskInfo::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendTaskInfo(); });
}

void TaskInfo::initNet() {
  onReply<protocol::TaskInfo>([this](const auto& reply) { accept(reply); });
  onReply<protocol::GetTaskInfo>([this](const auto& reply) {
    user().copy(reply.user);
    playSound("cm.mp3");
    accept(reply);
  });
}

void TaskInfo::accept(const protocol::TasksReply& reply) {
  // Each reply sets the clock anew, so an error gathered by adding up frame times lasts no longer
  // than until the next one.
  netData().mtasktime = toSeconds(reply.tasktime);
  goodsData = reply.info;
  dataInfo = reply;
  updateView();
}

void TaskInfo::countDown(double seconds) {
  netData().mtasktime -= seconds;
  const std::string left = ex::getTimeStr(netData().mtasktime);
  for (const char* name : {"tasktime", "tasktime1"}) label(name).setText(left);
}

void TaskInfo::updateView() {
  showChest();
  showSegments();
  showTasks();

  // all_of is true for an empty list, so a reply without tasks shows dailyComplete instead of an
  // empty list.
  const bool allCollected = std::ranges::all_of(goodsData, isCollected, &TaskRecord::state);
  node("goodsLV").setVisible(!allCollected);
  node("dailyComplete").setVisible(allCollected);
}

void TaskInfo::showChest() {
  // The three conditions exclude one another and cover every state, so exactly one picture of the
  // chest is visible.
  node("complete0").setVisible(dataInfo.state == TaskState::InProgress);
  node("complete1").setVisible(dataInfo.state == TaskState::Ready);
  node("complete2").setVisible(isCollected(dataInfo.state));

  // The order of the chest's items matters: the first amount is shown as chips, the second as
  // points.
  const std::string chips = std::to_string(amountAt(dataInfo.items, 0));
  const std::string points = std::to_string(amountAt(dataInfo.items, 1));
  for (const char* name : {"goodsNum0", "goodsNum1"}) label(name).setText(chips);
  for (const char* name : {"vipexp0", "vipexp1"}) label(name).setText(points);
}

// Segments also go out again, for the tasks may renew while the panel is open.
void TaskInfo::showSegments() {
  // The cap keeps the count within the list: with 4 tasks and current at 6, four segments light up
  // and the fifth stays dark.
  const int filled = std::min(dataInfo.current, static_cast<int>(goodsData.size()));
  for (int segment = 1; segment <= kSegments; ++segment)
    node(fmt::format("taskloading{}", segment)).setVisible(segment <= filled);
}

// A list that keeps its length stays where it was scrolled to, so that the task just collected stays in
// sight.
void TaskInfo::showTasks() {
  engine::ListView& rows = list("goodsLV");
  // Length and position have to be read before removeAllItems(), which empties the very list they
  // describe.
  const bool sameLength = rows.itemCount() == goodsData.size();
  const engine::Vec2 scrolledTo = rows.content().position();
  rows.removeAllItems();
  for (const TaskRecord& task : goodsData) addRow(task);
  if (sameLength) rows.content().setPosition(scrolledTo);
}

void TaskInfo::addRow(const TaskRecord& task) {
  const auto row = engine::Layout::buildItem(kRowLayout, "back", list("goodsLV"));
  row.label("taskName").setText(task.taskName);
  row.label("goodsNum").setText(fmt::format("X{}", amountAt(task.items, 0)));
  row.bar("taskbar").setProgress(static_cast<double>(task.current), static_cast<double>(task.upper));
  row.label("currentNum").setText(fmt::format("{} / {}", task.current, task.upper));

  const bool inProgress = task.state == TaskState::InProgress;
  if (!inProgress) row.node("sp").setTint(kDoneTint);
  row.node("finish").setVisible(isCollected(task.state));

  engine::Button& action = row.button("CollectBtn");
  action.setVisible(!isCollected(task.state));
  action.setPicture(inProgress ? kGoPicture : kCollectPicture);
  // The handler keeps copies of the id and the state, because task refers into goodsData, which
  // the next reply overwrites.
  action.onClick([this, id = task.id, inProgress] {
    playSound("common_button.mp3");
    inProgress ? goTo(id) : collect(id);
  });
}

void TaskInfo::goTo(int task) {
  // With no video ready the panel stays open and shows a notice, which watchingBtn hides again.
  // Other tasks close the panel at once.
  if (task == kVideoTask && !netData().mWatching) return node("watchingShow").show();
  close({kClosed, task});
}

// The counters rise at the press, whatever the server answers.
void TaskInfo::collect(int task) {
  netData().sendgetTaskInfo(task);
  host().setFlurryMsg("Quest", fmt::format("{}-{}", task, config().raiseCounter(std::to_string(task))));
  // This use is reported while its counter still stands at 0, apart from the counter per task
  // raised above.
  if (config().counter(kFirstCollection) == 0) countUse(getApp(), kFirstCollection);
}

}  // namespace app
