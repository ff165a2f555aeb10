/*
 * Opens over the other boxes when the player record marks a level-up, clears that mark as it reads
 * it, and closes itself after kLifeSeconds.
 */
#include "app/views/shop/VIPLevelUp.h"

#include <utility>

#include "app/datas/User.h"

namespace app {
namespace {

constexpr int kAboveBoxes = kBoxZ + 1;

}  // namespace

void VIPLevelUp::openIfDue(View& owner) {
  if (std::exchange(owner.user().vipLvUp, 0) != 0) owner.open<VIPLevelUp>(kAboveBoxes);
}

void VIPLevelUp::onCreate() {
  playSound("VIPLVup.mp3");
  after(kLifeSeconds, [this] { close(); });
  playClip("animation0", Play::Once);
}

}  // namespace app
