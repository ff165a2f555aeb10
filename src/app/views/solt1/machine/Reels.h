// The five reels of a slot screen, seen as one grid.
#pragma once

#include <functional>
#include <vector>

#include "app/views/solt1/RollerItem.h"
#include "protocol/Slots.h"

namespace app::solt1 {

/// Reels and rows count from 0, from the top left.
class Reels {
public:
  static constexpr int kLast = protocol::slots::kReels - 1;

  /// Hangs a reel under each of the screen's anchors, rollPos1 to rollPos5.
  Reels(View& screen, const std::vector<SlotSymbol>& symbols);

  RollerItem& reel(int index) const { return *mRoller[static_cast<std::size_t>(index)]; }
  /// Null outside the grid.
  const ReelCell* cell(int row, int index) const;
  void onStop(std::function<void(int index)> handler);

  void clearMarks() const;
  /// Pulses the cells where the grid has that symbol.
  void pulse(const protocol::slots::SymbolGrid& grid, std::string_view symbol, int beats) const;

private:
  View& screen_;
  std::vector<RollerItem*> mRoller;
};

}  // namespace app::solt1
