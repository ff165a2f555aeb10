// The actions that arrange other actions in time.
#include <algorithm>

#include "engine/actions/cca.h"
#include "engine/scene/Node.h"

namespace cca {
namespace {

using engine::Moment;
using Parts = std::shared_ptr<const std::vector<Action>>;

Parts share(std::vector<Action> actions) {
  // Checked while the composite is built, so that a missing part throws there and not during a
  // step.
  for (const Action& action : actions) action.require();
  return std::make_shared<const std::vector<Action>>(std::move(actions));
}

// One running of a sequence. The parts before current_ are finished, start_ is the sum of their
// durations, and begun_ keeps the seek of each part reached so far.
class SequenceRun {
public:
  SequenceRun(Parts parts, Node& node) : parts_(std::move(parts)), node_(node) {}

  void operator()(const Moment& moment) {
    rewindTo(moment);
    // One step can finish several parts: with parts of 1 and 2 seconds, time 1.5 takes the first
    // to its end and the second to 0.5. Each part begins only when the one before has ended, and
    // so from the state that it left.
    while (current_ < parts_->size() && moment.goesOn()) {
      const Action& part = (*parts_)[current_];
      // After a rewind the kept seek is used again, so the part still remembers its first starting
      // state.
      if (current_ == begun_.size()) begun_.push_back(part.begin(node_));
      const Moment local = moment.within(start_, part.duration());
      begun_[current_](local);
      if (local.time < part.duration()) return;
      start_ += part.duration();
      ++current_;
    }
  }

private:
  // Time runs backwards under `reverse` and in the swings of some easings.
  void rewindTo(const Moment& moment) {
    while (current_ > 0 && moment.time + engine::kTimeTolerance < start_) {
      // Going back from 1.5 to 0.4 with those parts first returns the second to its start, then
      // seeks the first to 0.4. The test is for a current part that hasn't begun or lies past the
      // end.
      if (current_ < begun_.size()) begun_[current_]({0, 0, moment.task});
      start_ -= (*parts_)[--current_].duration();
    }
  }

  Parts parts_;
  Node& node_;
  std::vector<Action::Seek> begun_;
  std::size_t current_ = 0;
  double start_ = 0;
};

/// `times` may be infinite.
Action repeat(const Action& action, double times) {
  action.require();
  const double each = action.duration();
  const bool endless = times == engine::kForever;
  // The order of the cases keeps infinity from being multiplied by 0, which would give NaN.
  return {endless     ? engine::kForever
          : times > 0 ? each * times
                      : 0,
          [=](Node& node) {
            return [=, &node, done = 0.0, seek = Action::Seek()](const Moment& moment) mutable {
              while (done < times && moment.goesOn()) {
                if (!seek) seek = action.begin(node);
                const Moment local = moment.within(done > 0 ? done * each : 0, each);
                seek(local);
                if (local.time < each) return;
                // The next round begins anew from where this one left the node, so a moveBy of 10
                // repeated 3 times goes 30.
                seek = nullptr;
                ++done;
                // Something that takes no time is repeated once a frame.
                if (endless && each == 0) return;
              }
            };
          }};
}

}  // namespace

Action seq(std::vector<Action> actions) {
  double duration = 0;
  // Summed first, because share() then takes the vector's contents.
  for (const Action& action : actions) duration += action.duration();
  return {duration, [parts = share(std::move(actions))](Node& node) { return SequenceRun(parts, node); }};
}

Action spawn(std::vector<Action> actions) {
  double duration = 0;
  for (const Action& action : actions) duration = std::max(duration, action.duration());
  return {duration, [parts = share(std::move(actions))](Node& node) {
            std::vector<Action::Seek> seeks;
            // All parts begin together, before any of them has moved the node.
            for (const Action& part : *parts) seeks.push_back(part.begin(node));
            return [parts, seeks, over = std::vector<bool>(seeks.size())](const Moment& moment) mutable {
              for (std::size_t i = 0; i < seeks.size() && moment.goesOn(); ++i) {
                const double length = (*parts)[i].duration();
                const Moment local = moment.within(0, length);
                // A finished part is left alone, so that it doesn't override later changes, unless
                // time runs back to before its end.
                if (!over[i] || local.time < length) seeks[i](local);
                over[i] = local.time >= length;
              }
            };
          }};
}

Action rep(const Action& action, int times) {
  return repeat(action, times);
}

Action repeatForever(const Action& action) {
  return repeat(action, engine::kForever);
}

Action reverse(const Action& action) {
  action.require();
  return {action.duration(), [action](Node& node) {
            return [seek = action.begin(node), end = action.duration()](const Moment& moment) {
              // This starts from the end state: a moveBy of 10 leaps to 10 and then returns.
              seek({end - moment.time, 0, moment.task});
            };
          }};
}

Action speed(const Action& action, double factor) {
  action.require();
  // Factor 2 makes 4 seconds last 2, and time 1.5 seeks the action at 3. With a factor of 0 or
  // less it never ends.
  return {factor > 0 ? action.duration() / factor : engine::kForever, [action, factor](Node& node) {
            return [seek = action.begin(node), end = action.duration(), factor](const Moment& moment) {
              seek(Moment{moment.time * factor, moment.late, moment.task}.within(0, end));
            };
          }};
}

Action targeted(const Action& action, Node& target) {
  action.require();
  return {action.duration(), [action, handle = engine::Handle<Node>(target)](Node&) {
            // The target is checked at the beginning and at every step; when it is gone nothing is
            // done, but the duration still passes.
            return [handle, seek = handle ? action.begin(*handle) : nullptr](const Moment& moment) {
              if (handle) seek(moment);
            };
          }};
}

}  // namespace cca
