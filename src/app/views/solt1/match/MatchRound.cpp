#include "app/views/solt1/match/MatchRound.h"

#include <fmt/core.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/MatchOverBox.h"
#include "app/views/shop/ShopBox.h"
#include "engine/Nodes.h"

namespace app::solt1 {

using protocol::slots::Bet;
using protocol::slots::kReels;
using Phase = engine::Touch::Phase;

namespace {

constexpr double kHoldSeconds = 1;
constexpr double kAutoPauseSeconds = 3;
/// From the start of the reels to the bet.
constexpr double kHandBetSeconds = 2;
constexpr double kAutoBetSeconds = 3;
constexpr double kReelSoundSeconds = 3;
constexpr double kMillisecondsPerSecond = 1000;

constexpr int kAutoPauseTag = 1;
constexpr int kBecomeIdleTag = 2;

/// Each further reel takes one step more.
constexpr int kStepsToResult = 6;
constexpr int kStepsToGiveUp = 4;

}  // namespace

MatchRound::MatchRound(View& screen, const Stake& stake, MatchPanels& panels)
    : screen_(screen),
      room_(screen.getApp().shared<NetData>()),
      stake_(stake),
      panels_(panels),
      spinBtn_(screen.widget("spinBtn")),
      reels_(screen, tournamentSymbols(screen.config())),
      sound_(screen, "777_ReelSpin.mp3", kReelSoundSeconds, [this] { return mGameState == State::ByHand; }) {
  reels_.onStop([this](int reel) { onReelStopped(reel); });
  spinBtn_.onTouch([this](const engine::Touch& touch) { onSpinTouch(touch.phase); });
  screen_.onClick("autoBtn", [this] { autoSpin_.notAuto(); });
  screen_.everyFrame([this](double seconds) { update(seconds); });
  screen_.onOutcome<Bet>([this](const auto& reply) { onBet(reply); });
  stepClock(0);
}

void MatchRound::update(double seconds) {
  if (isAtRest() && room_.mMatchTime <= 0) endMatch();
  if (mGameState == State::Idle && autoSpin_.isOn()) awaitAutoSpin();
  stepClock(seconds);
}

// A spin that is due or under way is played out, whatever the clock says.
bool MatchRound::isAtRest() const {
  if (mGameState == State::Auto) return !rolling_ && !autoSpin_.timers().hasAction(kAutoPauseTag);
  return mGameState == State::Idle;
}

void MatchRound::endMatch() {
  mGameState = State::Over;
  screen_.stopActionsByTag(kBecomeIdleTag);
  screen_.addChild(screen_.createBox<MatchOverBox>([&room = room_] { room.sendExitGame(); }), kBoxZ);
}

// Every seat list sets the clock right again.
void MatchRound::stepClock(double seconds) {
  room_.mMatchTime -= seconds * kMillisecondsPerSecond;
  screen_.label("timeTxt").setText(ex::getTimeStr1(room_.mMatchTime / kMillisecondsPerSecond));
  screen_.bar("timeBar").setProgress(room_.mMatchTime,
                                     static_cast<double>(room_.mGameInfo.matchTimeMax.value_or(0)));
}

// The press spins, and even a move of the finger ends the hold.
void MatchRound::onSpinTouch(Phase phase) {
  if (phase == Phase::Began) return onPressed();
  spinBtn_.stopAllActions();
  if (phase == Phase::Ended) screen_.playSound("777_Button_spin_Release.mp3");
}

void MatchRound::onPressed() {
  screen_.playSound("777_Button_spin_Press.mp3");
  outcome_.clear();
  if (!rolling_ && (mGameState == State::Idle || mGameState == State::Auto)) {
    if (!stake_.isAffordable()) {
      screen_.open<ShopBox>();
      return;
    }
    mGameState = State::ByHand;
    startSpin(kHandBetSeconds);
  }
  spinBtn_.after(kHoldSeconds, [this] { onHeld(); });
}

void MatchRound::onHeld() {
  screen_.playSound("777_Button_Auto.mp3");
  autoSpin_.set(true);
}

void MatchRound::awaitAutoSpin() {
  mGameState = State::Auto;
  autoSpin_.timers().after(
      kAutoPauseSeconds, [this] { spinByItself(); }, kAutoPauseTag);
}

void MatchRound::spinByItself() {
  if (!stake_.isAffordable()) {
    screen_.open<ShopBox>();
    return autoSpin_.set(false);
  }
  outcome_.clear();
  startSpin(kAutoBetSeconds);
}

void MatchRound::startSpin(double secondsToBet) {
  // A failed auto spin lets the player spin before it has become idle, which must not end this spin.
  screen_.stopActionsByTag(kBecomeIdleTag);
  runRolling();
  screen_.user().chips -= stake_.wager().chips;
  panels_.updateChips();
  screen_.after(secondsToBet, [this] { sendBet(); });
}

void MatchRound::runRolling() {
  rolling_ = true;
  sound_.start();
  for (int index = 0; index < kReels; ++index) reels_.reel(index).startRoll();
}

// At the rate of this moment, which the player may have changed since the reels began.
void MatchRound::sendBet() {
  betIsOut_ = true;
  room_.sendBet(stake_.betRate(), stake_.wager().lines);
}

// A failed bet is not sent again. A reply can also belong to a room that the player has left since.
void MatchRound::onBet(const std::optional<Bet::Reply>& reply) {
  if (!std::exchange(betIsOut_, false)) return;
  if (!reply || !reply->ok()) {
    for (int index = 0; index < kReels; ++index) reels_.reel(index).overRoll(kStepsToGiveUp);
    return;
  }
  result_ = reply;
  room_.dealSeatsInfo(reply->info.seats);
  mGameState = State::ResultIn;
  for (int index = 0; index < kReels; ++index)
    reels_.reel(index).overRoll(kStepsToResult + index, reply->result.column(index));
}

void MatchRound::onReelStopped(int reel) {
  screen_.playSound(fmt::format("777_Stop_0{}.mp3", reel + 1));
  if (reel != Reels::kLast) return;
  rolling_ = false;
  sound_.stop();
  screen_.after(
      kOutcomeSeconds, [this] { becomeIdle(); }, kBecomeIdleTag);
  outcome_.runOverAction(std::exchange(result_, std::nullopt));
}

void MatchRound::becomeIdle() {
  mGameState = State::Idle;
  panels_.updatePool();
}

}  // namespace app::solt1
