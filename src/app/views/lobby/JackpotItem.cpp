/*
 * Starts the plate's animation on creation and loops it.
 */
#include "app/views/lobby/JackpotItem.h"

namespace app::lobby {

void JackpotItem::onCreate() {
  playClip("animation0", Play::Looped);
}

}  // namespace app::lobby
