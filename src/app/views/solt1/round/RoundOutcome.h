// A round from the fifth reel's stop until the screen is idle again: the one popup that applies, the winning
// lines and the win amount.
#pragma once

#include <functional>
#include <optional>

#include "app/views/solt1/round/SpinRound.h"

namespace app::solt1 {

class RoundOutcome {
public:
  /// From the win display to the next spin. The win sounds are over by then.
  static constexpr double kWinDisplaySeconds = 1.5;

  RoundOutcome(Cabinet& cabinet, SpinRound& round)
      : cabinet_(cabinet), screen_(cabinet.screen), round_(round) {}

  void show(const SpinResult& result);
  /// Goes on with the round when one of its popups has closed.
  void onBoxEvent(const BoxEvent& event);
  /// From the first pulse of the card game's symbols until that game has closed.
  bool isInCardGame() const { return mGamesmall; }

  /// Each plays its sound as it opens, and the debug keys open them without one.
  void openBigWin(Amount chips, std::string_view sound = {});
  void openJackpot(Amount chips, int tier, std::string_view sound = {});

private:
  /// A jackpot that came with a scatter has been shown by the scatter's popup.
  enum class Jackpot { Due, Shown };

  void runOverActionWithScatter();
  void openScatterWin();
  void onScatterWinClosed(std::optional<Amount> jackpotChips);
  void announceCardGame();
  void openCardGame();
  void runOverActionWithGameID();

  void runOverAction(Jackpot jackpot = Jackpot::Due);
  void showWinNum();
  void showLevelUp();
  void returnToIdle();
  void pulse(std::string_view symbol, int beats, std::function<void()> then);
  const ThemeSounds& sounds() const { return cabinet_.theme().music; }

  Cabinet& cabinet_;
  View& screen_;
  SpinRound& round_;
  SpinResult spin_;
  bool mGamesmall = false;
};

}  // namespace app::solt1
