/*
 * Takes a finished spin through its popup and win display back to idle. show picks one branch, and
 * the popups report their closing through onBoxEvent, which resumes the round. The win display
 * sets a timer to returnToIdle, where an award of free spins begins. The steps run from timers and
 * box events and share spin_, so it must stay the current round's result until they are done.
 */
#include "app/views/solt1/round/RoundOutcome.h"

#include <utility>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/profile/LevelUpBox.h"
#include "app/views/solt1/bonus/BigWin.h"
#include "app/views/solt1/bonus/FlipBox.h"
#include "app/views/solt1/bonus/FreeSpinBox.h"
#include "app/views/solt1/bonus/JackpotBox.h"
#include "app/views/solt1/bonus/ScatteBonus.h"
#include "engine/Nodes.h"

namespace app::solt1 {

using protocol::slots::kCardBonusSymbol;
using protocol::slots::kScatterSymbol;

namespace {

constexpr int kPopupZ = 2;
// The jackpot and scatter tags are looked up before opening, so a popup that is already there is
// not opened again.
constexpr int kJackpotTag = 1869;
constexpr int kScatterTag = 1881;
constexpr int kBigWinTag = 1889;
constexpr int kLevelUpZ = 99;

constexpr int kScatterBeats = 10;
constexpr int kCardGameBeats = 7;
constexpr double kCardGameSoundSeconds = 0.5;
constexpr double kLevelUpSeconds = 1.5;
/// A smaller win only grows once.
constexpr Amount kLeastPulsingWin = 10;

}  // namespace

// Only the first case that applies is taken; the others are not made up for afterwards.
void RoundOutcome::show(const SpinResult& result) {
  spin_ = result;
  // The order is the priority. The jackpot test asks whether an amount is present, not whether it
  // is above 0. A spin with a jackpot and a bigWin of 1 opens the jackpot box and no big win box.
  if (spin_.mScatter > 0 && spin_.shows(kScatterSymbol)) return runOverActionWithScatter();
  if (spin_.mJackpot.chips) return runOverAction();
  if (spin_.bigWin > 0) return openBigWin(spin_.mWinNum, sounds().bigWin);
  if (spin_.flop > 0 && spin_.shows(kCardBonusSymbol)) return announceCardGame();
  runOverAction();
}

void RoundOutcome::onBoxEvent(const BoxEvent& event) {
  if (event.name == JackpotBox::kClosed) {
    // This box opens after the win display has begun, so only the amount is still due. The big win
    // and card game boxes come before it and need the whole display.
    showWinNum();
  } else if (event.name == BigWin::kClosed) {
    runOverAction();
  } else if (event.name == FlipBox::kClosed) {
    // RoomPoll sends no request while this is set, so clearing it lets the poll go on.
    mGamesmall = false;
    runOverAction();
  } else if (event.name == ScatteBonus::kClosed) {
    onScatterWinClosed(event.argument);
  }
}

// A popup's sound is its own, so that it ends when another box covers the popup.
void RoundOutcome::openBigWin(Amount chips, std::string_view sound) {
  const SlotTheme& theme = cabinet_.theme();
  auto& box = screen_.open<BigWin>(kPopupZ, kBigWinTag);
  box.playSoundFrom(kAudioPath, sound);
  box.initItemTexture(theme.big_win, theme.fntfile, cabinet_.autoSpin.isOn(), chips);
}

void RoundOutcome::openJackpot(Amount chips, int tier, std::string_view sound) {
  auto& box = screen_.open<JackpotBox>(kPopupZ, kJackpotTag);
  box.playSoundFrom(kAudioPath, sound);
  box.setJackpotNum(chips);
  box.setJackpotType(tier);
}

void RoundOutcome::runOverActionWithScatter() {
  screen_.playSound(sounds().scatter);
  cabinet_.extras.announceScatter(screen_.user().name, spin_.mScatter);
  cabinet_.extras.refreshHuntBar();
  pulse(kScatterSymbol, kScatterBeats, [this] { openScatterWin(); });
}

void RoundOutcome::openScatterWin() {
  if (screen_.childByTag(kScatterTag)) return;
  // Done before the switch is read for the box below, so the box gets the state that follows the
  // jackpot.
  if (spin_.mJackpot.chips) cabinet_.autoSpin.notAuto();
  screen_.open<ScatteBonus>(kPopupZ, kScatterTag)
      .runOverAction(spin_.mScatter, spin_.mJackpot.chips, cabinet_.autoSpin.isOn(), cabinet_.theme());
}

void RoundOutcome::onScatterWinClosed(std::optional<Amount> jackpotChips) {
  // An empty optional compares less than any number, so a box that closes without an amount leaves
  // the meter alone, as does an amount of exactly 1.
  if (jackpotChips > 1) cabinet_.extras.emptyHuntMeter();
  cabinet_.updateUserData();
  if (spin_.mWinNum > 0) {
    // Shown keeps the same chips from opening a jackpot box as well.
    runOverAction(Jackpot::Shown);
  } else {
    // Without a win showWinNum does not run, and with it the level check that it schedules.
    showLevelUp();
  }
  round_.sound().stopRepeating();
  if (spin_.mJackpot.chips) cabinet_.extras.emptyHuntBar();
  round_.becomeIdle();
}

void RoundOutcome::announceCardGame() {
  mGamesmall = true;
  screen_.after(kCardGameSoundSeconds, [this] { screen_.playSound("bonus_game.mp3"); });
  pulse(kCardBonusSymbol, kCardGameBeats, [this] { openCardGame(); });
}

void RoundOutcome::openCardGame() {
  if (cabinet_.autoSpin.isOn()) cabinet_.autoSpin.notAuto();
  engine::KeyValueStore& store = screen_.getApp().ports().store;
  // Not the stake on the button: the rate can be changed while the symbols pulse.
  store.setInteger(FlipBox::kBetChipsKey, spin_.stake);
  // Both values must be in the store before the box opens, because nothing is passed to it here.
  store.setInteger(FlipBox::kLevelKey, spin_.flop);
  screen_.open<FlipBox>();
}

// The award of free spins. The box starts them when its banner ends.
void RoundOutcome::runOverActionWithGameID() {
  FreeSpinBox* box = cabinet_.extras.freeSpinBox();
  // Read and zeroed in one step, so a second pass with the same spin finds 0 and starts nothing.
  // The count travels on in the lambda.
  const int won = std::exchange(spin_.isfreeSpin, 0);
  if (!box || won <= 0) return;
  // The round has just become idle, so the button is locked before the ten beats of pulsing begin.
  round_.lockSpinButton();
  screen_.playSound(sounds().scatter);
  cabinet_.autoSpin.notAuto();
  cabinet_.clearWinDisplay();
  pulse(kScatterSymbol, kScatterBeats, [this, box, won] {
    screen_.playSound(sounds().freespin);
    box->refreshFreeLayout(won);
  });
}

// The win display.
void RoundOutcome::runOverAction(Jackpot jackpot) {
  if (spin_.mWinNum > 0) {
    screen_.node("theBoardTxt").show();
    screen_.node("winpic").hide();
  }
  round_.sound().stop();
  cabinet_.updateUserData();
  // Set ahead of the early returns below, so each way out of this method still leads to
  // returnToIdle.
  screen_.after(kWinDisplaySeconds, [this] { returnToIdle(); });
  cabinet_.lines.show(spin_.mWinInfo);
  screen_.playSound(spin_.mWinNum > 0 ? sounds().win : sounds().win0);

  // With a jackpot due, the amount waits until the box has closed.
  if (!spin_.mJackpot.chips || jackpot == Jackpot::Shown) return showWinNum();
  if (screen_.childByTag(kJackpotTag)) return;
  openJackpot(*spin_.mJackpot.chips, spin_.mJackpot.id.value_or(0), sounds().jackpot);
  cabinet_.autoSpin.notAuto();
}

void RoundOutcome::showWinNum() {
  if (spin_.mWinNum > 0) cabinet_.extras.playWinBurst();
  cabinet_.seats.showAward();

  engine::Label& amount = screen_.label("winNum");
  amount.show();
  amount.setText(ex::getMoneyStr1(spin_.mWinNum));
  // A loop from an earlier win may still be running. After the reset a win of 9 grows to 1.2 and
  // stays there, while a win of 10 swings between 1.2 and 0.8.
  amount.stopAllActions();
  amount.setScale(0);
  const engine::Action grow = cca::scaleTo(0.2, 1.2f);
  amount.runAction(spin_.mWinNum < kLeastPulsingWin ? grow
                                                    : cca::loop(cca::seq({grow, cca::scaleTo(0.2, 0.8f)})));

  screen_.node("jackpotPic").after(kLevelUpSeconds, [this] { showLevelUp(); });
}

void RoundOutcome::showLevelUp() {
  // Checked first, so that auto spin is cancelled only when a level box is due.
  if (!LevelUpBox::isDue(screen_, LevelUpBox::kTag)) return;
  if (cabinet_.autoSpin.isOn()) cabinet_.autoSpin.notAuto();
  LevelUpBox::openIfDue(screen_, kLevelUpZ, LevelUpBox::kTag);
}

void RoundOutcome::returnToIdle() {
  round_.becomeIdle();
  cabinet_.updatePool();
  // Asked again after becomeIdle, since the label must not catch up during a round.
  if (round_.isBetweenRounds()) cabinet_.strip.catchUpChips();
  runOverActionWithGameID();
}

// `then` comes once, however many cells have the symbol, and also when none has.
void RoundOutcome::pulse(std::string_view symbol, int beats, std::function<void()> then) {
  cabinet_.reels.pulse(spin_.mResult, symbol, beats);
  screen_.after(beats * ReelCell::kBeatSeconds, std::move(then));
}

}  // namespace app::solt1
