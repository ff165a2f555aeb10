// How much of the window's size a frame is drawn at, chosen from how long the frames take and how much of the
// processors they take, so that a device that cannot draw every pixel in time keeps its frame rate with
// fewer, larger pixels, and leaves the rest of the machine its share.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class DrawScale {
public:
  /// The sizes drawn at, as shares of the window's sides, largest first.
  static constexpr std::array<double, 4> kSteps{1.0, 0.75, 0.5, 0.375};
  /// Frames whose middle cost decides a step down: a few, so that the frame rate is back within a tenth of
  /// a second, but more than one, so that a single late frame changes nothing.
  static constexpr std::size_t kFramesToStepDown = 8;
  /// Frames whose middle cost decides a step up: a second's worth.
  static constexpr std::size_t kFramesToStepUp = 60;
  /// Frames whose middle decides a step down for the processors that they keep busy: a second's worth too,
  /// as a scene that keeps too many busy for a moment is still in time.
  static constexpr std::size_t kFramesToJudgeTheProcessors = 60;
  /// A step down while the middle frame takes more than this share of its turn.
  static constexpr double kMostOfTheTurn = 0.8;
  /// A step up while the middle frame, grown by the pixels that the step adds, would take less than this
  /// share of its turn; and while the processors that it keeps busy, grown by the step's growth of the sides,
  /// would stay within those allowed. Mesa's threads cost more than the pixels alone: at full screen from
  /// three eighths of the sides to a half, 78 % more pixels, the lobby kept 1.6 and then 2.0 processors
  /// busy, the big win 2.3 and then 2.9.
  static constexpr double kRoomToGrow = 0.6;
  /// A step up that had to be taken back within so many frames makes the next wait twice as long, up to
  /// `kLongestWait` times `kFramesToStepUp`.
  static constexpr std::size_t kFramesOfAFailedStepUp = 120;
  static constexpr std::size_t kLongestWait = 16;

  /// What a frame cost: the seconds from its start until it was shown, and the processors that it kept busy
  /// in processor seconds a turn (what the process ran on all its threads since the last frame was shown,
  /// over the time since then, times the turn).
  struct Cost {
    double seconds = 0;
    double processorSeconds = 0;
  };

  /// The most processors that the frames may keep busy, on average, at the full frame rate; none by default.
  explicit DrawScale(double processors = 0) : processors_(processors) {}

  /// The share of the window's sides that the next frame is drawn at.
  double scale() const { return kSteps[step_]; }
  /// A frame of a turn of `turn` seconds cost so much. Late frames take no step below `smallest`, and frames
  /// that keep too many processors busy one step below it at the most. Returns whether the scale changed.
  bool frameTook(Cost cost, double turn, double smallest = 0);
  /// The least scale that frames take where late ones take none below `smallest`: the next step below it,
  /// for frames that keep too many processors busy. Where `smallest` is the whole size, that too.
  static double least(double smallest);
  /// Back to the whole size, as for a new window.
  void reset();

private:
  static double middleOfTheLast(const std::vector<double>& costs, std::size_t frames);
  void stepTo(std::size_t step);

  double processors_;
  std::size_t step_ = 0;
  /// Of the frames since the last change, oldest first: the share of its turn that each took, and the
  /// processors that it kept busy over its turn.
  std::vector<double> times_;
  std::vector<double> busy_;
  std::size_t wait_ = 1;  ///< Times `kFramesToStepUp`, before a step up.
  /// Since the last step up, unless a step down came after it.
  static constexpr std::size_t kLongAgo = std::size_t{1} << 40;
  std::size_t framesSinceStepUp_ = kLongAgo;
};

}  // namespace platform
