/*
 * Steps the tasks phase by phase, in the order in which Task::Phase names them, and sweeps the
 * lists once at the end of the frame. Stopping a task only sets its flag, so handles and steps may
 * do it at any moment while the lists are being walked.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/layout/BrokenLayouts.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// After a long stall a chain gives up the lost time, or everything that follows it would be skipped.
constexpr double kMostLateness = 0.25;

bool isDue(const Task& task) {
  return !task.stopped && (!task.node || task.node->isOnStage());
}

}  // namespace

bool TaskHandle::isRunning() const {
  const auto task = task_.lock();
  return task && !task->stopped;
}

void TaskHandle::stop() {
  if (const auto task = task_.lock()) task->stopped = true;
}

void Scheduler::add(const std::shared_ptr<Task>& task) {
  // Adding a task that is already listed does nothing, so it cannot be stepped twice in a frame.
  if (std::exchange(task->scheduled, true)) return;
  phases_[static_cast<std::size_t>(task->phase)].push_back(task);
}

TaskHandle Scheduler::everyFrame(std::function<void(double)> update) {
  const auto task = std::make_shared<Task>();
  task->phase = Task::Phase::Timer;
  task->step = [update = std::move(update)](Task&, double seconds) { update(seconds); };
  add(task);
  return TaskHandle(task);
}

void Scheduler::step(double seconds) {
  // The counts are taken before the first step, so tasks added meanwhile wait. The walk goes by
  // index because an addition may reallocate the list.
  std::array<std::size_t, std::tuple_size_v<decltype(phases_)>> counts{};
  std::ranges::transform(phases_, counts.begin(), [](const auto& tasks) { return tasks.size(); });

  for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
    for (std::size_t i = 0; i < counts[phase]; ++i) {
      Task& task = *phases_[phase][i];
      if (!isDue(task)) continue;
      if (!faults_) {
        task.step(task, seconds);
      } else if (!faults_->survive([&] { task.step(task, seconds); })) {
        task.stopped = true;
      }
    }
  }
  for (auto& tasks : phases_) {
    // A task whose node is off stage leaves the list without being stopped, and its cleared flag
    // lets add take it again.
    std::erase_if(tasks, [](const auto& task) { return !(task->scheduled = isDue(*task)); });
  }
}

void Scheduler::callLate(double late, const std::function<void()>& call) {
  // Being 0.4 seconds late counts as 0.25.
  lateness_ = std::clamp(late, 0.0, kMostLateness);
  call();
  lateness_ = 0;
}

}  // namespace engine
