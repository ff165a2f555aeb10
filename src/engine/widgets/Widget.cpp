#include "engine/widgets/Widget.h"

namespace engine {

// The handlers are called through copies, as they may replace themselves.
void Widget::touched(const Touch& touch) {
  if (const auto handler = touchHandler_) handler(touch);
  if (touch.phase != Touch::Phase::Ended) return;
  if (const auto handler = clickHandler_) handler();
}

}  // namespace engine
