#include "engine/widgets/PageView.h"

namespace engine {
namespace {

constexpr double kTurnSeconds = 0.45;
/// A page turns when it has been pulled this share of its width, a flick counting as some more way.
constexpr float kTurnShare = 0.2f;
constexpr float kFlickSeconds = 0.15f;

}  // namespace

void PageView::scrollToPage(int page) {
  if (page < 0 || page >= pageCount()) return;
  current_ = page;
  glideTo(static_cast<float>(page) * size().width, kTurnSeconds);
}

// A notch turns a page, as the arrows beside a paged view do.
void PageView::step(float notches) {
  scrollToPage(std::clamp(current_ + static_cast<int>(notches), 0, std::max(pageCount() - 1, 0)));
}

Size PageView::arrangeItems() {
  float passed = 0;
  for (const auto& page : content().children()) {
    page->setSize(size());
    page->setPosition(Vec2{passed, 0} + page->anchor() * size().corner());
    passed += size().width;
  }
  current_ = std::clamp(current_, 0, std::max(pageCount() - 1, 0));
  return {std::max(passed, size().width), size().height};
}

void PageView::settle(float speed) {
  const float pulled = offset() + speed * kFlickSeconds - static_cast<float>(current_) * size().width;
  const int turn = std::abs(pulled) < kTurnShare * size().width ? 0 : pulled > 0 ? 1 : -1;
  current_ = std::clamp(current_ + turn, 0, std::max(pageCount() - 1, 0));
  glideTo(static_cast<float>(current_) * size().width, kTurnSeconds);
}

}  // namespace engine
