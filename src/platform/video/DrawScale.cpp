/*
 * Moves the scale along `kSteps` by the middle cost of recent frames, one step at a time: down
 * when frames run late or keep too many processors busy, up when the cost foreseen at the larger
 * size leaves room. Each change empties both histories, so costs measured at one size never judge
 * another.
 */
#include "platform/video/DrawScale.h"

#include <algorithm>

namespace platform {

bool DrawScale::frameTook(Cost cost, double turn, double smallest) {
  times_.push_back(cost.seconds / turn);
  busy_.push_back(cost.processorSeconds / turn);
  // A step up that held is no failure to remember.
  if (++framesSinceStepUp_ == kFramesOfAFailedStepUp) wait_ = 1;
  const auto allowed = [smallest](std::size_t step) { return kSteps[step] >= smallest; };
  const bool late = middleOfTheLast(times_, kFramesToStepDown) > kMostOfTheTurn;
  const bool busy = processors_ > 0 && busy_.size() >= kFramesToJudgeTheProcessors &&
                    middleOfTheLast(busy_, kFramesToJudgeTheProcessors) > processors_;
  // With `smallest` at 0.5, late frames stop at 0.5 while busy ones may go on to 0.375.
  if (step_ + 1 < kSteps.size() && kSteps[step_ + 1] >= least(smallest) &&
      (busy || (late && times_.size() >= kFramesToStepDown && allowed(step_ + 1)))) {
    if (framesSinceStepUp_ < kFramesOfAFailedStepUp) wait_ = std::min(wait_ * 2, kLongestWait);
    framesSinceStepUp_ = kLongAgo;
    stepTo(step_ + 1);
    return true;
  }
  if (step_ > 0 && times_.size() >= kFramesToStepUp * wait_) {
    // From 0.5 to 0.75 the growth is 1.5 and the time grows 2.25 times, so the middle frame must
    // take under about 0.267 of its turn.
    const double growth = kSteps[step_ - 1] / kSteps[step_];
    // From below the smallest step that late frames take, a step up goes back only to that one.
    const bool inTime =
        !allowed(step_) || middleOfTheLast(times_, kFramesToStepUp) * growth * growth < kRoomToGrow;
    if (inTime && (processors_ == 0 || middleOfTheLast(busy_, kFramesToStepUp) * growth < processors_)) {
      stepTo(step_ - 1);
      framesSinceStepUp_ = 0;
      return true;
    }
  }
  // Only the last frames ever count.
  for (std::vector<double>* costs : {&times_, &busy_}) {
    // Cut at 3840 entries to the last 960, the most that a step up waits for.
    if (costs->size() >= 4 * kFramesToStepUp * kLongestWait)
      costs->erase(costs->begin(),
                   costs->end() - static_cast<std::ptrdiff_t>(kFramesToStepUp * kLongestWait));
  }
  return false;
}

double DrawScale::least(double smallest) {
  if (smallest >= 1) return 1;
  const auto below = std::ranges::find_if(kSteps, [smallest](double step) { return step < smallest; });
  return below == kSteps.end() ? kSteps.back() : *below;
}

void DrawScale::reset() {
  *this = DrawScale(processors_);
}

// Too few frames count as costing 0. Of eight, the fifth smallest is taken, so four late ones are
// enough to step down.
double DrawScale::middleOfTheLast(const std::vector<double>& costs, std::size_t frames) {
  if (costs.size() < frames) return 0;
  std::vector<double> last(costs.end() - static_cast<std::ptrdiff_t>(frames), costs.end());
  const auto middle = last.begin() + static_cast<std::ptrdiff_t>(frames / 2);
  std::nth_element(last.begin(), middle, last.end());
  return *middle;
}

void DrawScale::stepTo(std::size_t step) {
  step_ = step;
  times_.clear();
  busy_.clear();
}

}  // namespace platform
