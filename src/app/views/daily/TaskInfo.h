// The day's tasks with their progress and rewards, the chest above them, and the time until they renew.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Daily.h"

namespace app {

class TaskInfo final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.TaskInfo";
  /// With the task's id when the player wants to go and do it.
  static constexpr std::string_view kClosed = "TaskInfoClose";
  static constexpr int kVideoTask = 4;

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void accept(const protocol::TasksReply& reply);
  void countDown(double seconds);

  void updateView();
  void showChest();
  void showSegments();
  void showTasks();
  void addRow(const protocol::TaskRecord& task);

  void goTo(int task);
  void collect(int task);

  protocol::TasksReply dataInfo;
  std::vector<protocol::TaskRecord> goodsData;
};

}  // namespace app
