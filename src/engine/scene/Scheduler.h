// Steps everything that goes on over time: actions, timers, timelines and particle emitters.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class BrokenLayouts;
class Node;

inline constexpr int kNoTag = -1;

/// Frame times are fractions that do not add up exactly; moments closer than this count as the same.
inline constexpr double kTimeTolerance = 1e-6;

/// Work that is stepped once a frame while its node is on stage, and ends with the node.
struct Task {
  /// The order within a frame. Timelines and emitters come last, so they see what is shown in this frame.
  enum class Phase { Action, Timer, Timeline, Emitter };
  using Step = std::function<void(Task& task, double seconds)>;

  Phase phase = Phase::Action;
  Step step;
  Node* node = nullptr;  ///< None for a task of the whole run.
  int tag = kNoTag;
  bool stopped = false;
  bool scheduled = false;
};

/// Lets a task be stopped early. Dropping the handle does not stop it.
class TaskHandle {
public:
  TaskHandle() = default;
  explicit TaskHandle(const std::shared_ptr<Task>& task) : task_(task) {}

  bool isRunning() const;
  void stop();

private:
  std::weak_ptr<Task> task_;
};

class Scheduler {
public:
  /// A task that is added during a step is first stepped in the next one.
  void add(const std::shared_ptr<Task>& task);
  /// A timer that belongs to no node.
  TaskHandle everyFrame(std::function<void(double seconds)> update);
  void step(double seconds);

  /// Makes an action's call that was due `late` seconds ago. Actions that it starts begin that far in, so
  /// that a chain of actions keeps time whatever the frame rate.
  void callLate(double late, const std::function<void()>& call);
  double lateness() const { return lateness_; }

  /// A task that meets a broken layout ends there.
  void guardWith(BrokenLayouts& faults) { faults_ = &faults; }

private:
  std::array<std::vector<std::shared_ptr<Task>>, 4> phases_;
  BrokenLayouts* faults_ = nullptr;
  double lateness_ = 0;
};

}  // namespace engine
