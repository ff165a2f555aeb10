/*
 * Stays transparent for one second, so that a quick answer shows nothing, then appears with an
 * icon that makes a full turn every three seconds.
 */
#include "app/views/common/NetLodingBox.h"

#include "engine/Nodes.h"

namespace app {
namespace {

constexpr double kUnseenSeconds = 1;
constexpr int kShownOpacity = 200;
constexpr double kTurnSeconds = 3;

}  // namespace

void NetLodingBox::onCreate() {
  node("back").setOpacity(0);
  after(kUnseenSeconds, [this] { appear(); });
}

void NetLodingBox::appear() {
  node("back").setOpacity(kShownOpacity);
  node("icon").runAction(cca::repeatForever(cca::rotateBy(kTurnSeconds, 360)));
}

}  // namespace app
