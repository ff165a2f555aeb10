// The tournament's spins, by hand and automatic, and the match clock that ends them.
#pragma once

#include <optional>

#include "app/views/solt1/machine/ReelSound.h"
#include "app/views/solt1/machine/Stake.h"
#include "app/views/solt1/match/MatchOutcome.h"
#include "app/views/solt1/match/MatchPanels.h"

namespace app::solt1 {

class MatchRound {
public:
  /// From the fifth reel's stop to the next spin. The win sounds are over by then.
  static constexpr double kOutcomeSeconds = 2;

  enum class State {
    Idle = 0,
    ByHand = 1,    ///< A spin by hand waits for its result.
    ResultIn = 2,  ///< The reels stop and the outcome is shown.
    Auto = 3,  ///< An auto spin is due or under way. If auto spin is cancelled, it lasts until the next spin.
    Over = 10,
  };

  MatchRound(View& screen, const Stake& stake, MatchPanels& panels);
  MatchRound(const MatchRound&) = delete;
  MatchRound& operator=(const MatchRound&) = delete;

  State state() const { return mGameState; }
  bool isRolling() const { return rolling_; }
  MatchOutcome& outcome() { return outcome_; }

private:
  void update(double seconds);
  bool isAtRest() const;
  void endMatch();
  void stepClock(double seconds);

  void onSpinTouch(engine::Touch::Phase phase);
  void onPressed();
  void onHeld();
  void awaitAutoSpin();
  void spinByItself();

  void startSpin(double secondsToBet);
  void runRolling();
  void sendBet();
  void onBet(const std::optional<MatchOutcome::Result>& reply);
  void onReelStopped(int reel);
  void becomeIdle();

  View& screen_;
  NetData& room_;
  const Stake& stake_;
  MatchPanels& panels_;
  engine::Widget& spinBtn_;
  Reels reels_;
  AutoSwitch autoSpin_{screen_};
  MatchOutcome outcome_{screen_, reels_, autoSpin_};
  ReelSound sound_;
  State mGameState = State::Idle;
  bool rolling_ = false;  ///< From the start of the reels until the fifth has stopped.
  bool betIsOut_ = false;
  std::optional<MatchOutcome::Result> result_;
};

}  // namespace app::solt1
