/*
 * Shows either the wait for the next free chips or the button that collects them, and how far the
 * cycle of collections has come. It keeps no figures of its own: countDown() takes the elapsed
 * time off netData() and redraws everything from there and from the user's minRewardTimes. A
 * change in either therefore shows at the next countDown().
 */
#include "app/views/lobby/FreeChipStrip.h"

#include <array>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Burst.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

constexpr int kCycle = 5;
/// The last collection of a cycle has no mark: it is the chest.
constexpr std::array<std::string_view, kCycle - 1> kMarks{"collectPar1", "collectPar2", "collectPar3",
                                                          "collectPar4"};
constexpr double kChestPulseSeconds = 0.5;
constexpr double kFlightSeconds = 2;

struct Burst {
  std::string_view file;
  engine::Vec2 place;
};
constexpr engine::Vec2 kOnTheStrip{480, 60};
constexpr std::array<Burst, 5> kBursts{{
    {"res/gres/particles/14b.plist", kOnTheStrip},
    {"res/gres/particles/14a.plist", kOnTheStrip},
    {"res/gres/particles/14c.plist", kOnTheStrip},
    {"res/gres/particles/14d.plist", kOnTheStrip},
    {"res/gres/particles/14e.plist", {480, 270}},
}};

}  // namespace

FreeChipStrip::FreeChipStrip(View& screen) : screen_(screen) {
  // The pulse takes half a second each way, so one second in all. It is started once here, and
  // showWait() merely shows or hides the node.
  screen.node("box").runAction(cca::repeatForever(
      cca::seq({cca::scaleTo(kChestPulseSeconds, 1.1f), cca::scaleTo(kChestPulseSeconds, 0.9f)})));
}

void FreeChipStrip::countDown(double seconds) {
  screen_.netData().mMinRewardTime -= seconds;
  showWait();
  showCycle();
}

void FreeChipStrip::showWait() {
  const NetData& net = screen_.netData();
  // Ready means below zero, so at exactly 0 the wait is still shown.
  const bool ready = net.mMinRewardTime < 0;
  // With 4 collections made the next one is the fifth and last of the cycle, so the chest appears.
  // Earlier in the cycle its button takes no touches.
  const bool chest = ready && screen_.user().minRewardTimes == kCycle - 1;
  screen_.node("collecttb").setVisible(!ready);
  screen_.node("collectTime").setVisible(!ready);
  screen_.node("animationdown").setVisible(ready);
  screen_.widget("collectBtn").setTouchEnabled(ready);
  screen_.node("box").setVisible(chest);
  screen_.widget("boxBtn").setTouchEnabled(chest);
  // The texts below belong to the wait and are left alone once it is over.
  if (ready) return;
  screen_.label("collectTime").setText(ex::getTimeStr1(net.mMinRewardTime));
  screen_.label("collecttGoods").setText(std::to_string(net.mMinRewardNum));
}

void FreeChipStrip::showCycle() {
  const int made = screen_.user().minRewardTimes;
  int place = 0;
  // place counts along with the marks: with 2 collections made, marks 1 and 2 are shown, 3 and 4
  // hidden, and the bar stands at 2 of 5.
  for (const std::string_view mark : kMarks) screen_.node(mark).setVisible(++place <= made);
  screen_.bar("collecttBar").setProgress(made, kCycle);
}

void FreeChipStrip::celebrate(std::function<void()> onArrival) {
  for (const Burst& burst : kBursts) addBurst(screen_, burst.file, burst.place);
  // The callback hangs on a timer of MinRewardSp and comes two seconds after the bursts, without
  // waiting for them to end.
  screen_.node("MinRewardSp").after(kFlightSeconds, std::move(onArrival));
}

}  // namespace app::lobby
