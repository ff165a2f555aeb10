// How much of the window's size a frame is drawn at, chosen from how long the frames take, so that a device
// that cannot draw every pixel in time keeps its frame rate with fewer, larger pixels.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class DrawScale {
public:
  /// The sizes drawn at, as shares of the window's sides, largest first.
  static constexpr std::array<double, 3> kSteps{1.0, 0.75, 0.5};
  /// Frames whose middle time decides a step down: a few, so that the frame rate is back within a tenth of
  /// a second, but more than one, so that a single late frame changes nothing.
  static constexpr std::size_t kFramesToStepDown = 8;
  /// Frames whose middle time decides a step up: a second's worth.
  static constexpr std::size_t kFramesToStepUp = 60;
  /// A step down while the middle frame takes more than this share of its turn.
  static constexpr double kMostOfTheTurn = 0.8;
  /// A step up while the middle frame, grown by the pixels that the step adds, would take less than this.
  static constexpr double kRoomToGrow = 0.6;
  /// A step up that had to be taken back within so many frames makes the next wait twice as long, up to
  /// `kLongestWait` times `kFramesToStepUp`.
  static constexpr std::size_t kFramesOfAFailedStepUp = 120;
  static constexpr std::size_t kLongestWait = 16;

  /// The share of the window's sides that the next frame is drawn at.
  double scale() const { return kSteps[step_]; }
  /// A frame took `seconds` of its turn of `turn` seconds, drawing and showing it. Steps below `smallest`
  /// are not taken. Returns whether the scale changed.
  bool frameTook(double seconds, double turn, double smallest = 0);
  /// Back to the whole size, as for a new window.
  void reset();

private:
  double middleOfTheLast(std::size_t frames) const;
  void stepTo(std::size_t step);

  std::size_t step_ = 0;
  std::vector<double> times_;  ///< Of the frames since the last change, oldest first.
  std::size_t wait_ = 1;       ///< Times `kFramesToStepUp`, before a step up.
  /// Since the last step up, unless a step down came after it.
  static constexpr std::size_t kLongAgo = std::size_t{1} << 40;
  std::size_t framesSinceStepUp_ = kLongAgo;
};

}  // namespace platform
