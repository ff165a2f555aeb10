/*
 * Lets a seeded Monkey play the Driver's game; the test body asserts nothing itself, so a failure
 * has to come out of the run.
 */
#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "drive/Monkey.h"

namespace drive {
namespace {

class AMonkey : public testing::TestWithParam<std::uint64_t> {};

TEST_P(AMonkey, BreaksNothingAndAlwaysFindsTheLobbyAgain) {
  constexpr double kSeconds = 400;
  Driver game({.seed = GetParam(), .phone = GetParam() % 2 == 0, .keepTranscript = false});
  Monkey(game, GetParam()).play(kSeconds);
}

// Range leaves out its end: seeds 1 to 4 run, the even ones as a phone.
INSTANTIATE_TEST_SUITE_P(Seeds, AMonkey, testing::Range<std::uint64_t>(1, 5));

}  // namespace
}  // namespace drive
