// Celebrates a big win with the theme's letters and fireworks, and counts the win up.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

struct SlotTheme;

class BigWin final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.BigWin";
  static constexpr std::string_view kClosed = "bigwin_close";
  /// In auto spin and free spins. The big-win tunes are over by then.
  static constexpr double kAutoCloseSeconds = 3;

  using View::View;

  /// Starts the show. During free spins it ends by itself whatever `closesItself` says.
  void initItemTexture(std::string_view bigWinPrefix, std::string_view fntFile, bool closesItself,
                       Amount winChips);

private:
  void onCreate() override;
  void showFireworks(const SlotTheme& theme);
  void countWin(std::string_view font, Amount chips);
  void playLetters();
};

}  // namespace app::solt1
