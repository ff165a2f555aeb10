// A roulette room, free or tournament. The server keeps the clock and decides each result; this follows it
// through the states of a round, counting down between polls.
#pragma once

#include "app/views/roulette/room/ChipDrag.h"
#include "app/views/roulette/room/History.h"
#include "app/views/roulette/room/OtherBets.h"
#include "app/views/roulette/room/Payout.h"
#include "app/views/roulette/room/Wheel.h"

namespace app::roulette {

enum class RoundState {
  Betting,
  Ready,  ///< The player's bets are closed; others may still be betting.
  ResultPending,
  Spin,  ///< The wheel and the payout.
  Waiting,
};

class RoomScene : public RoomView {
public:
  RoundState state() const { return mGameState; }

protected:
  /// Of the boxes that the menu opens.
  static constexpr int kMenuBoxZ = 10;

  RoomScene(const Origin& origin, const RoomVariant& variant, SeatPanels::AmountText seatAmount);

  void onCreate() override;
  virtual void mUpdateFunc(double seconds);
  virtual void poll();
  virtual void onRoomInfo(const protocol::roulette::GetRouletteInfo::Reply& reply);
  virtual void updateView();
  virtual void showOwnWin(Amount win);
  virtual void endRound();

  SeatPanels& seats() { return seats_; }
  void closeMenu() { node("menuBack").hide(); }

private:
  void initMenu();
  void initRoundButtons();
  void initNet();
  void takeRoomClock();
  RoundState entryState() const;

  void changeState(RoundState state);
  void openBetting();
  void closeBetting();
  void showChipBar();
  void clearTable();

  void onBet(const protocol::roulette::Bet::Reply& reply);
  void onBetInfo(const protocol::roulette::GetBetInfo::Reply& reply);
  void onChangeState(const protocol::roulette::ChangeState::Reply& reply);
  void onResult(const std::optional<protocol::roulette::GetResult::Reply>& reply);
  void updateBets();

  void runResult();
  void onTurnOver();
  const protocol::Pocket* winningPocket() const;
  void showOwnPanel();

  RoundState mGameState = RoundState::Betting;
  int mRounds = 0;
  double mStartTime = 0;  ///< Until betting opens again.
  double mBetTime = 0;
  double mBetTimeMax = 0;
  bool mBetNet = false;       ///< A poll for the bets is in flight.
  bool mRouletteNet = false;  ///< A poll for the room's state is.
  bool mShowLastBet = false;
  /// From the payout until betting opens again, what the server says of bets is about stacks that are gone.
  bool paidOut_ = false;
  std::vector<protocol::RouletteBet> mBets;  ///< The player's, as the server last reported them.
  protocol::RouletteResult mResult;

  SeatPanels seats_;
  ChipLayer chips_{*this};
  OwnBets ownBets_{*this, chips_, mRounds};
  OtherBets otherBets_{*this, chips_, seats_};
  ChipDrag drag_{*this, chips_.table(), ownBets_};
  Wheel wheel_{*this};
  Payout payout_{*this, chips_, seats_};
  History history_{*this};
};

}  // namespace app::roulette
