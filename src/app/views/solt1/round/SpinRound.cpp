/*
 * Takes a round from the touch, the frame or the free-spin tick that starts it to the stop of the
 * last reel. runRolling fixes the wager, sets the reels turning and sends the bet after a delay;
 * onBet then either resends it or lets stopOn give the reels their final symbols. The last stop
 * hands the result to onStopped_. The state stays ResultIn until becomeIdle is called, and auto
 * and free spins start only from Idle, so a round that is never ended this way holds them both up.
 */
#include "app/views/solt1/round/SpinRound.h"

#include <utility>

#include "app/datas/User.h"
#include "app/views/common/DiskFull.h"
#include "app/views/shop/ShopBox.h"
#include "app/views/solt1/bonus/FreeSpinBox.h"
#include "engine/actions/cca.h"

namespace app::solt1 {

using protocol::slots::Bet;
using protocol::slots::kReels;

namespace {

constexpr double kHoldSeconds = 1;
constexpr double kAutoPauseSeconds = 1;
/// From the start of the reels to the bet.
constexpr double kHandBetSeconds = 2;
constexpr double kAutoBetSeconds = 3;
constexpr double kReelStaggerSeconds = 0.1;
// The first bet is not counted: with 3 resends, the fourth failure in a row brings up the panel.
constexpr int kMaxResends = 3;

constexpr double kFreeSpinTickSeconds = 0.5;
constexpr double kFreeSpinCountSeconds = 0.5;
constexpr int kFreeSpinLoopTag = 1;

// Gives 10, 15, 20, 25 and 30 steps for reels 0 to 4. The last reel's stop counts as the end of
// the round, so it must have the most steps.
constexpr int stepsToStop(int reel) {
  return 10 + 5 * reel;
}

}  // namespace

// Each member here is built from one declared before it in the header, so that order matters. The
// callbacks capture this object, which therefore has to stay where it is; that is why it can't be
// copied.
SpinRound::SpinRound(Cabinet& cabinet, std::function<void(const SpinResult&)> onStopped)
    : cabinet_(cabinet),
      screen_(cabinet.screen),
      spinBtn_(screen_.widget("spinBtn")),
      onStopped_(std::move(onStopped)),
      sound_(screen_, cabinet.theme().music.reelspin, cabinet.theme().effecttime,
             [this] { return mGameState == State::ByHand; }) {
  spinBtn_.onTouch([this](const engine::Touch& touch) { onSpinTouch(touch.phase); });
  screen_.onClick("autoBtn", [this] {
    screen_.playSound(cabinet_.theme().music.button);
    cabinet_.autoSpin.notAuto();
  });
  // The reels are still turning at this point, and the bet goes out again with the wager of the
  // same round.
  screen_.onButton("netgain", [this] {
    screen_.node("poorNetwork").hide();
    sendBet();
  });
  screen_.everyFrame([this](double) { stepAuto(); });
  screen_.onOutcome<Bet>([this](const auto& reply) { onBet(reply); });
  cabinet_.reels.onStop([this](int reel) { onReelStopped(reel); });
}

// Idle is set even while free spins remain, because tickFreeSpins waits for exactly that state to
// play the next one.
void SpinRound::becomeIdle() {
  if (mRolling) return;
  mGameState = State::Idle;
  spinBtn_.setTouchEnabled(true);
  endFreeSpinsIfSpent();
}

// Stopping the actions also drops a hold that is still being timed, so it can't switch on auto
// spin after the lock.
void SpinRound::lockSpinButton() {
  spinBtn_.setTouchEnabled(false);
  spinBtn_.stopAllActions();
}

// Only a release stops the hold, and the release after a completed hold still spins.
void SpinRound::onSpinTouch(engine::Touch::Phase phase) {
  if (phase == engine::Touch::Phase::Began) spinBtn_.after(kHoldSeconds, [this] { onHeld(); });
  if (phase != engine::Touch::Phase::Ended) return;
  screen_.playSound(cabinet_.theme().music.button);
  spinBtn_.stopAllActions();
  // In the Auto state a release can overtake an auto spin that is still in its pause. The auto
  // timer then finds the reels rolling and does nothing.
  if (mGameState == State::Idle || mGameState == State::Auto) spinByHand();
}

void SpinRound::onHeld() {
  screen_.playSound(cabinet_.theme().music.autoSpin);
  if (mGameState != State::ByHand) cabinet_.autoSpin.set(true);
}

// The stake is taken after runRolling, which sets wager_; the other way round, the player would
// pay the amount of the round before.
void SpinRound::spinByHand() {
  if (!cabinet_.stake.isAffordable()) {
    screen_.open<ShopBox>();
  } else if (!mRolling) {
    mGameState = State::ByHand;
    lockSpinButton();
    runRolling(kHandBetSeconds);
    cabinet_.updateUserData();
    takeStake();
  }
}

// Runs on every frame. Moving to Auto at once keeps the next frames from setting a second timer
// during the pause.
void SpinRound::stepAuto() {
  if (mGameState != State::Idle || !cabinet_.autoSpin.isOn()) return;
  mGameState = State::Auto;
  cabinet_.autoSpin.timers().after(kAutoPauseSeconds, [this] { spinByItself(); });
}

// Auto spin is checked again because the player may have cancelled it during the pause.
void SpinRound::spinByItself() {
  if (!cabinet_.autoSpin.isOn()) return;
  if (!cabinet_.stake.isAffordable()) {
    screen_.open<ShopBox>();
    cabinet_.autoSpin.set(false);
  } else if (!mRolling) {
    runRolling(kAutoBetSeconds);
    takeStake();
  }
}

// A loop that is already running is stopped by its tag first, so a second call still leaves one
// loop. In each pass the tick comes before the delay.
void SpinRound::onBoxState() {
  cabinet_.room.mFreeAuto = true;
  cabinet_.lines.stopCycle();
  engine::Node& timers = cabinet_.autoSpin.timers();
  timers.stopActionsByTag(kFreeSpinLoopTag);
  timers.runAction(
      cca::loop(cca::seq({cca::callFunc([this] { tickFreeSpins(); }), cca::delay(kFreeSpinTickSeconds)})),
      kFreeSpinLoopTag);
}

// A free spin leaves the state at Idle, so it is mRolling that keeps the next tick from starting
// another one over it. No stake is taken here.
void SpinRound::tickFreeSpins() {
  FreeSpinBox* box = cabinet_.extras.freeSpinBox();
  if (!box || mGameState != State::Idle || mRolling) return;
  // The spin button has been off since the award, and without a free spin no round would switch it on.
  if (!cabinet_.room.mFreeAuto || cabinet_.room.mGameInfo.freeSpin < 1) return becomeIdle();
  runRolling(kAutoBetSeconds);
  screen_.after(kFreeSpinCountSeconds, [box] { box->refreshFreeSpinSub(); });
}

// Comes at each return to Idle, also after rounds that had nothing to do with free spins.
void SpinRound::endFreeSpinsIfSpent() {
  if (cabinet_.room.mGameInfo.freeSpin >= 1) return;
  if (FreeSpinBox* box = cabinet_.extras.freeSpinBox()) box->refreshFreeSpin();
  cabinet_.room.mFreeAuto = false;
  cabinet_.autoSpin.timers().stopActionsByTag(kFreeSpinLoopTag);
}

void SpinRound::runRolling(double secondsToBet) {
  mRolling = true;
  // Kept for the whole round: the bet, its resends and the stake all use this copy, whatever the
  // player chooses later.
  wager_ = cabinet_.stake.wager();
  cabinet_.stake.hideList();
  cabinet_.clearWinDisplay();
  sound_.start();
  for (int index = 0; index < kReels; ++index) {
    RollerItem& reel = cabinet_.reels.reel(index);
    // The reels start 0.1 seconds apart, the first after 0.1 and the fifth after 0.5, well before
    // the earliest bet at 2 seconds.
    reel.after(kReelStaggerSeconds * (index + 1),
               [&reel, keptOut = cabinet_.extras.keptOutOf(index)] { reel.startRoll(keptOut); });
  }
  screen_.after(secondsToBet, [this] { sendBet(); });
}

void SpinRound::takeStake() {
  screen_.user().chips -= wager_.chips;
  cabinet_.strip.updateChips();
}

void SpinRound::sendBet() {
  betIsOut_ = true;
  cabinet_.room.sendBet(wager_.betRate, wager_.lines);
}

// A reply can also belong to a room that the player has left since.
void SpinRound::onBet(const std::optional<Bet::Reply>& reply) {
  // Clearing the flag as it is read means that one bet accepts one reply; a second one is dropped
  // until sendBet sets the flag again.
  if (!std::exchange(betIsOut_, false)) return;
  if (!reply || !reply->ok()) return onBetFailed(isDiskFull(reply));
  loseHttpNum = 0;
  stopOn(*reply);
}

// The panel only appears once the automatic resends are used up, and trying again does not renew them. A full
// disk would be as full for a resend at once: the player is asked straight away.
void SpinRound::onBetFailed(bool isDiskFull) {
  if (loseHttpNum >= kMaxResends || isDiskFull) {
    engine::Node& panel = screen_.node("poorNetwork");
    tellWhyInRetryPanel(panel, isDiskFull);
    return panel.show();
  }
  ++loseHttpNum;
  sendBet();
}

// The result is stored before any reel is told to stop, since its columns are what the reels stop
// on and onReelStopped passes it on. The hunt data goes into the room now, but the meter shows it
// only after the last stop.
void SpinRound::stopOn(const Bet::Reply& reply) {
  result_ = SpinResult(reply, wager_.chips);
  cabinet_.TheBureau = result_.total();
  cabinet_.room.otherInfo = reply.otherInfo;
  cabinet_.takeRoomInfo(reply.info, reply.stamp, Cabinet::Answer::Bet);
  mGameState = State::ResultIn;
  for (int index = 0; index < kReels; ++index)
    cabinet_.reels.reel(index).overRoll(stepsToStop(index), result_.mResult.column(index));
}

void SpinRound::onReelStopped(int reel) {
  screen_.playSound(cabinet_.theme().music.stop(reel));
  if (reel != Reels::kLast) return;
  sound_.stop();
  cabinet_.extras.refreshHuntMeter();
  // Cleared before the callback, because becomeIdle returns without effect while the reels count
  // as rolling.
  mRolling = false;
  onStopped_(result_);
}

}  // namespace app::solt1
