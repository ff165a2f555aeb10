/*
 * Opens over a view whose user has a finished task pending, plays a sound, a looped clip and four
 * bursts, and closes itself by a timer.
 */
#include "app/views/common/TaskInfoFinish.h"

#include <utility>

#include <fmt/core.h>

#include "app/datas/User.h"
#include "app/views/common/Burst.h"

namespace app {
namespace {

constexpr int kBehindBoxes = 10;
constexpr engine::Vec2 kTopCentre{480, 530};

}  // namespace

void TaskInfoFinish::openIfDue(View& owner) {
  // The exchange clears the pending state before the box opens, so a second call opens nothing.
  if (std::exchange(owner.user().taskState, 0) != 0) owner.open<TaskInfoFinish>(kBehindBoxes);
}

void TaskInfoFinish::onCreate() {
  playSound("complete.mp3");
  // These double the layout's own four bursts.
  for (const char burst : {'a', 'b', 'c', 'd'})
    addBurst(*this, fmt::format("res/gres/particles/21{}.plist", burst), kTopCentre);
  after(kLifeSeconds, [this] { close(); });
  playClip("backAction", Play::Looped);
}

}  // namespace app
