/*
 * Turns an action, which is a duration with a function, into the steps of a task: steps() adds up
 * the elapsed time, within() clips it to the action's length, and the seek that begin() makes on
 * the first step puts the node into that state.
 */
#include "engine/actions/Action.h"

#include <stdexcept>

#include "engine/scene/Node.h"

namespace engine {

bool Moment::goesOn() const {
  return !task.stopped && task.node->isOnStage();
}

// Past its end a part gets exactly its duration, and the excess as lateness: time 1.25 with late
// 0, start 0.5 and duration 0.5 gives time 0.5 and late 0.25.
Moment Moment::within(double start, double duration) const {
  const double local = time - start;
  if (local + kTimeTolerance < duration) return {local, 0, task};
  return {duration, late + local - duration, task};
}

Action::Action(double duration, Begin begin)
    : duration_(std::max(duration, 0.0)), begin_(std::make_shared<const Begin>(std::move(begin))) {}

void Action::require() const {
  if (!begin_) throw std::invalid_argument("action required!!!");
}

Action::Seek Action::begin(Node& node) const {
  return (*begin_)(node);
}

const Action& Action::addTo(Node& node) const {
  node.runAction(*this);
  return *this;
}

Task::Step Action::steps(Node& node, double headStart) const {
  require();
  return [action = *this, &node, elapsed = headStart, seek = Seek()](Task& task, double seconds) mutable {
    if (!seek) seek = action.begin(node);
    elapsed += seconds;
    const Moment moment = Moment{elapsed, 0, task}.within(0, action.duration());
    seek(moment);
    if (moment.time >= action.duration()) task.stopped = true;
  };
}

}  // namespace engine
