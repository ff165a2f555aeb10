#include <gtest/gtest.h>

#include "platform/video/DrawScale.h"

namespace platform {
namespace {

constexpr double kTurn = 1.0 / 60;

/// Frames that each take `share` of their turn; returns the scale after them.
double after(DrawScale& scale, int frames, double share) {
  for (int k = 0; k < frames; ++k) scale.frameTook({.seconds = share * kTurn}, kTurn);
  return scale.scale();
}

TEST(DrawScale, StepsDownWithinAFewSlowFramesAndBackUpOnceTheWholeWouldFit) {
  DrawScale scale;
  EXPECT_EQ(after(scale, 600, 0.7), 1.0) << "frames in time keep the whole size";
  EXPECT_EQ(after(scale, 3, 3.0), 1.0) << "a few late frames change nothing";
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepDown}, 1.5), 0.75);
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepDown}, 1.5), 0.5);
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepDown}, 1.5), 0.375);
  EXPECT_EQ(after(scale, 600, 1.5), 0.375) << "no less than the smallest step";
  // At three eighths of the sides, 0.15 of the turn would be 0.27 at half and 1.07 at the whole.
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepUp}, 0.15), 0.5);
  // At half the sides, 0.2 of the turn would be 0.45 at three quarters and 0.8 at the whole.
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepUp}, 0.2), 0.75);
  EXPECT_EQ(after(scale, 600, 0.45), 0.75) << "the whole would not fit";
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepUp}, 0.3), 1.0);

  DrawScale small;
  for (int k = 0; k < 600; ++k) small.frameTook({.seconds = 3 * kTurn}, kTurn, 0.75);
  EXPECT_EQ(small.scale(), 0.75) << "no step below the smallest allowed";
}

// Frames that fit at one step and not at the next must not flicker between the two.
TEST(DrawScale, WaitsLongerAfterEachStepUpThatHadToBeTakenBack) {
  DrawScale scale;
  after(scale, int{DrawScale::kFramesToStepDown}, 1.2);
  int changes = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    // The frames at the whole size take longer than the growth of their pixels foretells.
    const double share = scale.scale() == 1.0 ? 1.2 : 0.3;
    changes += scale.frameTook({.seconds = share * kTurn}, kTurn) ? 1 : 0;
  }
  EXPECT_LE(changes, 16) << "in a minute";
  scale.reset();
  EXPECT_EQ(scale.scale(), 1.0);
}

// Frames in time that keep more processors busy than they may are drawn smaller too, and stay so while the
// larger size would keep too many of them busy again; a moment's rush changes nothing.
TEST(DrawScale, DrawsSmallerWhereFramesInTimeKeepTooManyProcessorsBusy) {
  // A big win at full screen on 4 processors, in time at every size: 2.3 processors busy at three eighths of
  // the sides and 2.9 at half, as measured.
  const auto bigWin = [](double scale) { return 1.53 + 5.49 * scale * scale; };
  const auto playFor = [](DrawScale& scale, int frames, const auto& busy) {
    int changes = 0;
    for (int frame = 0; frame < frames; ++frame) {
      const DrawScale::Cost cost{.seconds = 0.5 * kTurn,
                                 .processorSeconds = busy(scale.scale(), frame) * kTurn};
      changes += scale.frameTook(cost, kTurn) ? 1 : 0;
    }
    return changes;
  };
  const auto steady = [&bigWin](double scale, int) { return bigWin(scale); };
  constexpr int kJudged = int{DrawScale::kFramesToJudgeTheProcessors};

  DrawScale unbounded;
  EXPECT_EQ(playFor(unbounded, 600, steady), 0) << "without a bound only the time counts";

  DrawScale bounded(2.5);
  EXPECT_EQ(playFor(bounded, 3 * kJudged - 1, steady), 2);
  EXPECT_EQ(playFor(bounded, 1, steady), 1);
  EXPECT_EQ(bounded.scale(), 0.375);
  EXPECT_EQ(playFor(bounded, 60 * 60, steady), 0) << "half the sides would keep 2.9 busy again";
  bounded.reset();
  EXPECT_EQ(playFor(bounded, 3 * kJudged, steady), 3) << "the bound outlives a reset";

  // A lobby at half the sides: 1.8 processors busy, and 4 for a third of each second.
  DrawScale lobby(2.5);
  const auto rushes = [](double, int frame) { return frame % 60 < 20 ? 4.0 : 1.8; };
  EXPECT_EQ(playFor(lobby, 60 * 60, rushes), 0);
}

}  // namespace
}  // namespace platform
