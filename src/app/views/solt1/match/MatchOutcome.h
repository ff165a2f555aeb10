// What the tournament shows when its reels have stopped: the winning lines, the amount or the jackpot, and a
// new level.
#pragma once

#include <optional>

#include "app/views/solt1/machine/AutoSwitch.h"
#include "app/views/solt1/machine/WinLines.h"

namespace app::solt1 {

class MatchOutcome {
public:
  using Result = protocol::slots::Bet::Reply;

  MatchOutcome(View& screen, const Reels& reels, AutoSwitch& autoSpin);

  /// A spin whose bet has failed has no result.
  void runOverAction(const std::optional<Result>& result);
  void showWinNum();
  void clear();

private:
  void show(const Result& result);
  void openJackpot(Amount chips, int tier);

  View& screen_;
  AutoSwitch& autoSpin_;
  WinLines lines_;
  Amount mWinNum = 0;
};

}  // namespace app::solt1
