// All that sets one theme's slot screen apart: its background, reel frame and win burst, its jackpot meter,
// and the banner, the bar or the free-spin box that some themes have. What a theme lacks is skipped.
#pragma once

#include "app/views/View.h"
#include "app/views/solt1/SlotTheme.h"

namespace app::solt1 {

class FreeSpinBox;
class NetData;

class ThemeExtras {
public:
  /// Dresses the screen for the room's game as its row of the theme table says. A game without a row is
  /// reported missing, and its screen keeps a bare background.
  explicit ThemeExtras(View& screen);

  const SlotTheme& theme() const { return gameInfo; }
  /// Null in a theme without free spins.
  FreeSpinBox* freeSpinBox() const { return freeSpinBox_; }
  /// How many symbols at the end of the list a freely spinning reel leaves out.
  int keptOutOf(int reel) const;

  void refreshPools();
  void playWinBurst();
  /// The ribbon of a theme with a mystery panel.
  void announceScatter(const std::string& winner, Amount chips);

  // The hunt for the scatter jackpot: a theme shows it on a bar above the reels, or on its jackpot meter.
  void refreshHuntBar();
  void emptyHuntBar();
  void refreshHuntMeter();
  void emptyHuntMeter();

private:
  void mountReelFrame();
  void setHuntMeter(double percent, Amount pool);

  View& screen_;
  NetData& room_;
  const SlotTheme& gameInfo;
  FreeSpinBox* freeSpinBox_ = nullptr;
};

}  // namespace app::solt1
