#include "platform/video/DrawScale.h"

#include <algorithm>

namespace platform {

bool DrawScale::frameTook(double seconds, double turn, double smallest) {
  times_.push_back(seconds);
  // A step up that held is no failure to remember.
  if (++framesSinceStepUp_ == kFramesOfAFailedStepUp) wait_ = 1;
  if (step_ + 1 < kSteps.size() && kSteps[step_ + 1] >= smallest && times_.size() >= kFramesToStepDown &&
      middleOfTheLast(kFramesToStepDown) > kMostOfTheTurn * turn) {
    if (framesSinceStepUp_ < kFramesOfAFailedStepUp) wait_ = std::min(wait_ * 2, kLongestWait);
    framesSinceStepUp_ = kLongAgo;
    stepTo(step_ + 1);
    return true;
  }
  if (step_ > 0 && times_.size() >= kFramesToStepUp * wait_) {
    const double growth = kSteps[step_ - 1] / kSteps[step_];
    if (middleOfTheLast(kFramesToStepUp) * growth * growth < kRoomToGrow * turn) {
      stepTo(step_ - 1);
      framesSinceStepUp_ = 0;
      return true;
    }
  }
  // Only the last frames ever count.
  if (times_.size() >= 4 * kFramesToStepUp * kLongestWait)
    times_.erase(times_.begin(), times_.end() - static_cast<std::ptrdiff_t>(kFramesToStepUp * kLongestWait));
  return false;
}

void DrawScale::reset() {
  *this = DrawScale();
}

double DrawScale::middleOfTheLast(std::size_t frames) const {
  std::vector<double> last(times_.end() - static_cast<std::ptrdiff_t>(frames), times_.end());
  const auto middle = last.begin() + static_cast<std::ptrdiff_t>(frames / 2);
  std::nth_element(last.begin(), middle, last.end());
  return *middle;
}

void DrawScale::stepTo(std::size_t step) {
  step_ = step;
  times_.clear();
}

}  // namespace platform
