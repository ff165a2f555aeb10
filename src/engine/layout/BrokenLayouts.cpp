#include "engine/layout/BrokenLayouts.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// A screen stays, since nothing would be left to show: it is what its scene holds.
void BrokenLayouts::report(const LayoutError& error) {
  if (Node* built = error.built.get(); built && built->parent() && built->parent()->parent())
    built->removeFromParent();
  if (!told_.emplace(error.what()).second) return;
  log("{}, so it is not shown", error.what());
  if (listener_) listener_(error);
}

}  // namespace engine
