/*
 * Runs a clip once while timers turn the chips' pictures and leave a trail of bursts at the purse,
 * until the box closes itself.
 */
#include "app/views/daily/ChipsAni.h"

#include <fmt/core.h>

#include "app/views/common/Burst.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr double kLifeSeconds = 3.9;

constexpr int kChips = 36;
constexpr int kDesigns = 4;
constexpr int kSpinFrames = 6;
constexpr double kSpinPeriod = 0.03;

constexpr double kTrailDelay = 1.6;
constexpr double kTrailPeriod = 0.083;
constexpr int kTrailBursts = 24;
constexpr engine::Vec2 kPurseIcon{230, 507};

}  // namespace

void ChipsAni::onCreate() {
  // The 24 bursts take about 2 seconds after the delay of 1.6, so the trail ends near 3.6, before
  // the box closes at 3.9.
  after(kTrailDelay, [this] { every(kTrailPeriod, [this] { extendTrail(); }); });
  after(kLifeSeconds, [this] { close(); });
  playClip("ani1", Play::Once);
  every(kSpinPeriod, [this] { turnChips(); });
}

void ChipsAni::turnChips() {
  // Cycles through 1 to 6: 0 gives 1, and 6 gives 1 again.
  spinFrame_ = spinFrame_ % kSpinFrames + 1;
  for (int chip = 0; chip < kChips; ++chip) {
    // The designs repeat every four chips, so chip1 and chip5 look alike.
    const std::string picture = fmt::format("chip{}_{}.png", chip % kDesigns + 1, spinFrame_);
    sprite(fmt::format("chip{}", chip + 1)).setPicture(picture);
  }
}

void ChipsAni::extendTrail() {
  if (++bursts_ <= kTrailBursts) addBurst(*this, "res/gres/particles/17a.plist", kPurseIcon);
}

}  // namespace app
