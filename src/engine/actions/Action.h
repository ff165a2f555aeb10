// A timed change to a node. An action only describes; it can be copied freely and run any number of times.
#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "engine/scene/Scheduler.h"

namespace engine {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

/// The point that one running of an action has reached.
struct Moment {
  double time;  ///< Seconds since the action began; only an easing takes it outside the action's duration.
  double late;  ///< How long ago the action should have ended, when it has.
  const Task& task;

  /// False once a call inside the action has stopped it or taken its node off the stage.
  bool goesOn() const;
  /// The same moment for a part of the action that begins at `start`.
  Moment within(double start, double duration) const;
};

class Action {
public:
  /// Puts the node into its state at a moment. It holds whatever one running needs to remember.
  using Seek = std::function<void(const Moment&)>;
  /// Called when the action's turn has come, so that it starts from the node as it is then.
  using Begin = std::function<Seek(Node&)>;

  /// No action at all.
  Action() = default;
  Action(double duration, Begin begin);

  explicit operator bool() const { return begin_ != nullptr; }
  double duration() const { return duration_; }
  Seek begin(Node& node) const;

  /// Runs the action on the node.
  const Action& addTo(Node& node) const;
  /// For Node::runAction.
  Task::Step steps(Node& node, double headStart) const;

  /// Throws unless there is an action.
  void require() const;

private:
  double duration_ = 0;
  std::shared_ptr<const Begin> begin_;
};

}  // namespace engine
