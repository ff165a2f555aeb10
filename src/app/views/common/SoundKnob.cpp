/*
 * Stacks the tracks and the ball by their z order to show the music switch.
 */
#include "app/views/common/SoundKnob.h"

#include "app/MyApp.h"

namespace app {

void SoundKnob::update(View& menu) const {
  menu.getApp().applySoundSwitches();
  const bool isOn = menu.audio().isMusicOpen();
  // With lowestZ 5 and music on, red gets 5, green covers it at 6, and the ball gets 7.
  menu.node(isOn ? "soud_red" : "soud_green").setZ(lowestZ);
  menu.node(isOn ? "soud_green" : "soud_red").setZ(lowestZ + 1);
  engine::Node& ball = menu.node("soud_boll");
  ball.setZ(lowestZ + 2);
  ball.setPosition(isOn ? on : off);
}

}  // namespace app
