// A round from the spin button to the fifth reel's stop: spins by hand, auto spin, free spins, and the bet
// with its resends.
#pragma once

#include <functional>
#include <optional>

#include "app/views/solt1/machine/ReelSound.h"
#include "app/views/solt1/round/Cabinet.h"
#include "app/views/solt1/round/SpinResult.h"

namespace app::solt1 {

class SpinRound {
public:
  enum class State {
    Idle = 0,      ///< Also while a free spin waits for its result.
    ByHand = 1,    ///< A spin by hand waits for its result.
    ResultIn = 2,  ///< The reels stop and the outcome is shown.
    Auto = 3,  ///< An auto spin is due or under way. If auto spin is cancelled, it lasts until the next spin.
  };

  SpinRound(Cabinet& cabinet, std::function<void(const SpinResult&)> onStopped);
  SpinRound(const SpinRound&) = delete;
  SpinRound& operator=(const SpinRound&) = delete;

  State state() const { return mGameState; }
  bool isRolling() const { return mRolling; }
  bool isBetweenRounds() const { return !mRolling && mGameState != State::ResultIn; }
  ReelSound& sound() { return sound_; }

  /// Starts playing the free spins.
  void onBoxState();
  /// Ends the round. It leaves alone a spin that has begun in the meantime.
  void becomeIdle();
  void lockSpinButton();

private:
  void onSpinTouch(engine::Touch::Phase phase);
  void onHeld();
  void spinByHand();
  void stepAuto();
  void spinByItself();
  void tickFreeSpins();
  void endFreeSpinsIfSpent();

  void runRolling(double secondsToBet);
  void takeStake();
  void sendBet();
  void onBet(const std::optional<protocol::slots::Bet::Reply>& reply);
  void onBetFailed(bool isDiskFull);
  void stopOn(const protocol::slots::Bet::Reply& reply);
  void onReelStopped(int reel);

  Cabinet& cabinet_;
  View& screen_;
  engine::Widget& spinBtn_;
  std::function<void(const SpinResult&)> onStopped_;
  ReelSound sound_;
  State mGameState = State::Idle;
  bool mRolling = false;  ///< From the start of the reels until the fifth has stopped.
  bool betIsOut_ = false;
  int loseHttpNum = 0;  ///< Automatic resends since the last good reply.
  Wager wager_;
  SpinResult result_;
};

}  // namespace app::solt1
