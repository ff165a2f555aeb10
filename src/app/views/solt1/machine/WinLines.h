// Draws a spin's winning paylines over the reels: all together, and then one after the other without end.
#pragma once

#include <span>
#include <vector>

#include "app/views/solt1/machine/Reels.h"

namespace engine {
class CutOut;
}

namespace app::solt1 {

class WinLines {
public:
  using LineWin = protocol::slots::LineWin;
  /// Whether winning cells sparkle and throb as well as being framed.
  enum class Cells { Framed, Marked };

  /// Draws into the screen's layer efBack.
  WinLines(View& screen, const Reels& reels, Cells cells);

  void show(std::vector<LineWin> wins);
  /// What is on show stays.
  void stopCycle();
  /// Leaves the cells' marks to the reels.
  void clear();

private:
  void showNextLine();
  void draw(std::span<const LineWin> wins);
  void layOnCells(engine::Node& picture) const;
  void drawLine(const Payline& line, int winningCells, engine::CutOut& pictures);

  View& screen_;
  engine::Node& layer_;
  const Reels& reels_;
  Cells cells_;
  std::vector<LineWin> mWinInfo;
  std::size_t mCurLine = 0;  ///< The win that is shown alone, from 1.
};

}  // namespace app::solt1
