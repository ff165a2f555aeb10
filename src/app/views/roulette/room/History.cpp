/*
 * Keeps the results in a vector, oldest first, and redraws the whole row of labels after each
 * change. Entry 0 belongs to label winNum1, so after three results the first three labels show and
 * the other seven are hidden.
 */
#include "app/views/roulette/room/History.h"

#include "engine/widgets/Label.h"

namespace app::roulette {
namespace {

constexpr std::size_t kLength = 10;

}  // namespace

std::string pocketText(const protocol::Pocket& pocket) {
  return pocket.id == protocol::kDoubleZero ? "00" : std::to_string(pocket.id);
}

History::History(RoomView& screen) : screen_(screen) {
  show();
}

void History::add(const protocol::Pocket& pocket) {
  // Dropping the oldest before adding keeps the list within the ten labels; every later result
  // moves one label to the left.
  if (mLastWinNum.size() == kLength) mLastWinNum.erase(mLastWinNum.begin());
  mLastWinNum.push_back(pocket);
  show();
}

engine::Color History::getWinColor(protocol::PocketColor color) {
  if (color == protocol::PocketColor::Red) return {255, 0, 0};
  if (color == protocol::PocketColor::Black) return {255, 255, 0};
  return {0, 255, 0};
}

void History::show() {
  for (std::size_t index = 0; index < kLength; ++index) {
    engine::Label& label = screen_.label(RoomView::numbered("winNum", static_cast<int>(index) + 1));
    label.setVisible(index < mLastWinNum.size());
    if (!label.isVisible()) continue;
    label.setText(pocketText(mLastWinNum[index]));
    label.setTint(getWinColor(mLastWinNum[index].color));
  }
}

}  // namespace app::roulette
