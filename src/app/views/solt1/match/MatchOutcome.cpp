/*
 * Presents the result of a spin: lines and sound first, then either the jackpot box or the win
 * amount. The level-up check comes last, and runs without a result too. clear() takes away the
 * lines and the amount, and also sets the starting state.
 */
#include "app/views/solt1/match/MatchOutcome.h"

#include "app/gex/ex.h"
#include "app/views/profile/LevelUpBox.h"
#include "app/views/solt1/bonus/JackpotBox.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

// A level-up box opened after a jackpot lies above it.
constexpr int kJackpotZ = 2;
constexpr int kLevelUpZ = 101;
constexpr double kGrowSeconds = 0.2;

/// A loss has the sound of the smallest win.
std::string_view winSound(double odds) {
  // Each bound belongs to the higher sound: 25 already plays 777_Win02.mp3.
  if (odds < 25) return "777_Win01.mp3";
  if (odds < 50) return "777_Win02.mp3";
  if (odds < 75) return "777_Win03.mp3";
  return "777_Win04.mp3";
}

}  // namespace

MatchOutcome::MatchOutcome(View& screen, const Reels& reels, AutoSwitch& autoSpin)
    : screen_(screen), autoSpin_(autoSpin), lines_(screen, reels, WinLines::Cells::Framed) {
  clear();
}

void MatchOutcome::runOverAction(const std::optional<Result>& result) {
  if (result) show(*result);
  LevelUpBox::openIfDue(screen_, kLevelUpZ);
}

void MatchOutcome::show(const Result& result) {
  mWinNum = result.winNum;
  lines_.show(result.winInfo);
  screen_.playSound(winSound(result.odds));
  // A jackpot without an amount counts as none. A missing tier becomes 0, for which the box shows
  // no banner.
  if (!result.jackpot || !result.jackpot->chips) return showWinNum();
  openJackpot(*result.jackpot->chips, result.jackpot->id.value_or(0));
}

void MatchOutcome::openJackpot(Amount chips, int tier) {
  auto& box = screen_.open<JackpotBox>(kJackpotZ);
  box.setJackpotNum(chips);
  box.setJackpotType(tier);
  // Also cancels spins waiting to start by themselves.
  autoSpin_.notAuto();
}

void MatchOutcome::showWinNum() {
  engine::Label& amount = screen_.label("winNum");
  amount.show();
  amount.setText(ex::getMoneyStr1(mWinNum));
  amount.setScale(0);
  amount.runAction(cca::scaleTo(kGrowSeconds, 1));
}

void MatchOutcome::clear() {
  lines_.clear();
  screen_.node("winNum").hide();
}

}  // namespace app::solt1
