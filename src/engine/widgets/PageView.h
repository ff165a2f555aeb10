// Pages side by side, each as large as the view, which a swipe turns one at a time.
#pragma once

#include "engine/widgets/Scroller.h"

namespace engine {

class PageView final : public Scroller {
public:
  explicit PageView(Stage& stage) : Scroller(stage, Direction::Horizontal) {}

  int pageCount() const { return static_cast<int>(itemCount()); }
  /// The page that is shown or being turned to; 0 when there is none.
  int currentPage() const { return current_; }
  /// Does nothing for a page that does not exist.
  void scrollToPage(int page);

private:
  Size arrangeItems() override;
  void settle(float speed) override;
  void step(float notches) override;

  int current_ = 0;
};

}  // namespace engine
