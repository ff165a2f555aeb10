/*
 * Hangs the reels under their anchors and translates between grid positions and reels. `mRoller`
 * keeps the order of the anchors, so a reel's index is its place in that list, both for looking up
 * cells and for reporting stops.
 */
#include "app/views/solt1/machine/Reels.h"

#include <algorithm>

namespace app::solt1 {

using protocol::slots::kReels;
using protocol::slots::kRows;

Reels::Reels(View& screen, const std::vector<SlotSymbol>& symbols) : screen_(screen) {
  for (int number = 1; number <= kReels; ++number) {
    engine::Node& anchor = screen.node("rollPos" + std::to_string(number));
    mRoller.push_back(&anchor.addChild(screen.createOwned<RollerItem>()).init(symbols));
  }
}

const ReelCell* Reels::cell(int row, int index) const {
  if (row < 0 || row >= kRows || index < 0 || index >= kReels) return nullptr;
  // The first cell of a reel lies outside the grid, so row 0 is cells()[1].
  return &reel(index).cells()[static_cast<std::size_t>(row) + 1];
}

void Reels::onStop(std::function<void(int)> handler) {
  screen_.listen<RollEnd>([this, handler = std::move(handler)](const RollEnd& event) {
    // The reel is recognised by its address; an event from another roller is ignored.
    const auto stopped = std::ranges::find(mRoller, &event._usedata);
    if (stopped != mRoller.end()) handler(static_cast<int>(stopped - mRoller.begin()));
  });
}

void Reels::clearMarks() const {
  for (const RollerItem* roller : mRoller) {
    // Covers the cells outside the grid too.
    for (const ReelCell& each : roller->cells()) each.clearMark();
  }
}

void Reels::pulse(const protocol::slots::SymbolGrid& grid, std::string_view symbol, int beats) const {
  for (int row = 0; row < kRows; ++row) {
    for (int index = 0; index < kReels; ++index) {
      if (grid.at(row, index) == symbol) cell(row, index)->pulse(beats);
    }
  }
}

}  // namespace app::solt1
