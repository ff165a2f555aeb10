#include "engine/widgets/Widget.h"

#include "engine/scene/Stage.h"

namespace engine {

// The handlers are called through copies, as they may replace themselves.
void Widget::touched(const Touch& touch) {
  BrokenLayouts& faults = stage().brokenLayouts();
  if (const auto handler = touchHandler_; handler && !faults.survive([&] { handler(touch); })) return;
  if (touch.phase != Touch::Phase::Ended) return;
  if (const auto handler = clickHandler_) faults.survive(handler);
}

}  // namespace engine
