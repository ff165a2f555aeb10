// Shows a scatter win, and then the jackpot of the hunt if that scatter has won it.
#pragma once

#include <optional>

#include "app/views/View.h"

namespace app::solt1 {

struct SlotTheme;

class ScatteBonus final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.ScatteBonus";
  /// Its argument is the jackpot, if one was won.
  static constexpr std::string_view kClosed = "scatteBonus_close";
  /// In auto play it closes itself after this, or later when the hunt's jackpot is shown too.
  static constexpr double kAutoCloseSeconds = 3;

  using View::View;

  void runOverAction(Amount scatterWin, std::optional<Amount> jackpotChips, bool closesItself,
                     const SlotTheme& gameInfo);

private:
  void onCreate() override;
  void pulsePicture();
  /// False if there is no jackpot, or the theme has no panel for one.
  bool revealJackpot();
  void finish();

  std::optional<Amount> mJackpot;
};

}  // namespace app::solt1
