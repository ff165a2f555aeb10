#include <gtest/gtest.h>

#include "platform/video/DrawScale.h"

namespace platform {
namespace {

constexpr double kTurn = 1.0 / 60;

/// Frames that each take `share` of their turn; returns the scale after them.
double after(DrawScale& scale, int frames, double share) {
  for (int k = 0; k < frames; ++k) scale.frameTook(share * kTurn, kTurn);
  return scale.scale();
}

TEST(DrawScale, StepsDownWithinAFewSlowFramesAndBackUpOnceTheWholeWouldFit) {
  DrawScale scale;
  EXPECT_EQ(after(scale, 600, 0.7), 1.0) << "frames in time keep the whole size";
  EXPECT_EQ(after(scale, 3, 3.0), 1.0) << "a few late frames change nothing";
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepDown}, 1.5), 0.75);
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepDown}, 1.5), 0.5);
  EXPECT_EQ(after(scale, 600, 1.5), 0.5) << "no less than the smallest step";
  // At half the sides, 0.2 of the turn would be 0.45 at three quarters and 0.8 at the whole.
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepUp}, 0.2), 0.75);
  EXPECT_EQ(after(scale, 600, 0.45), 0.75) << "the whole would not fit";
  EXPECT_EQ(after(scale, int{DrawScale::kFramesToStepUp}, 0.3), 1.0);

  DrawScale small;
  for (int k = 0; k < 600; ++k) small.frameTook(3 * kTurn, kTurn, 0.75);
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
    changes += scale.frameTook(share * kTurn, kTurn) ? 1 : 0;
  }
  EXPECT_LE(changes, 16) << "in a minute";
  scale.reset();
  EXPECT_EQ(scale.scale(), 1.0);
}

}  // namespace
}  // namespace platform
