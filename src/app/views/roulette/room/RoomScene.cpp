/*
 * Drives a player's roulette table from betting to payout as a small state machine. changeState is
 * the one place that sets mGameState, and it starts the work of the state it enters. Two things
 * push it on: the countdown run on every frame, and the server's replies to polls and requests. A
 * usual round goes through Betting, Ready, ResultPending, Spin and Waiting, until a room poll
 * reopens betting. Replies can arrive late, so the handlers for bets, readiness and results test
 * mGameState or paidOut_ before they touch the table.
 */
#include "app/views/roulette/room/RoomScene.h"

#include <limits>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/Screens.h"
#include "app/views/common/Catalog.h"
#include "app/views/common/DiskFull.h"
#include "app/views/common/TipsBox.h"
#include "app/views/profile/LevelUpBox.h"
#include "app/views/roulette/HelpBox.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

using protocol::RouletteRoomState;
using protocol::RouletteSeatState;
using protocol::roulette::Bet;
using protocol::roulette::ChangeState;
using protocol::roulette::GetBetInfo;
using protocol::roulette::GetResult;
using protocol::roulette::GetRouletteInfo;

constexpr double kAskAgainDelay = 1;
// Above kMenuBoxZ, so that a level-up covers a box opened from the menu.
constexpr int kLevelUpZ = 101;

}  // namespace

// The other parts are built by their initializers in the header, in the order declared there:
// drag_ takes chips_ and ownBets_, so it has to stay below them.
RoomScene::RoomScene(const Origin& origin, const RoomVariant& variant, SeatPanels::AmountText seatAmount)
    : RoomView(origin, variant), seats_(*this, seatAmount) {}

void RoomScene::onCreate() {
  takeRoomClock();
  // Comes after takeRoomClock, as a state may send mRounds or show the time left.
  changeState(entryState());
  initMenu();
  initRoundButtons();
  everyFrame([this](double seconds) { mUpdateFunc(seconds); });
  updateView();
  updateBets();
  initNet();
  every(variant().pollPeriod, [this] { poll(); });
}

void RoomScene::initMenu() {
  // Both clicks share this toggle. The backdrop can be clicked only while it shows, so there it
  // closes the menu.
  const auto toggleMenu = [&menu = node("menuBack")] { menu.setVisible(!menu.isVisible()); };
  onClick("menuBtn", toggleMenu);
  onClick("menuBack", toggleMenu);
  onClick("lobbyBtn", [this] {
    room().sendExitGame();
    getApp().run(screen::kLobby);
  });
  onClick("viewBtn", [this] {
    open<HelpBox>(kMenuBoxZ);
    closeMenu();
  });
}

void RoomScene::initRoundButtons() {
  onClick("readyBtn", [this] {
    playRoomSound("Ready_roulette.mp3");
    room().sendChangeState(RouletteSeatState::Ready);
  });
  // Clearing the flag first makes showChipBar put the chips back in place of the offer.
  const auto answerOffer = [this] {
    mShowLastBet = false;
    showChipBar();
  };
  onClick("lastNoBtn", answerOffer);
  onClick("lastYesBtn", [this, answerOffer] {
    answerOffer();
    ownBets_.repeat();
  });
}

void RoomScene::initNet() {
  onOutcome<Bet>([this](const auto& reply) {
    if (reply && reply->ok()) return onBet(*reply);
    // A bet is sent without a word, and the next poll would take its chips off the table without one.
    if (isDiskFull(reply)) open<TipsBox>(TipsBox::kZ).setTips(diskFullText(*reply));
  });
  onReply<ChangeState>([this](const auto& reply) { onChangeState(reply); });
  onOutcome<GetResult>([this](const auto& reply) { onResult(reply); });
  onOutcome<GetBetInfo>([this](const auto& reply) {
    // Cleared before the reply is judged: a failed poll must not block the ones after it.
    mBetNet = false;
    if (reply && reply->ok()) onBetInfo(*reply);
  });
  onOutcome<GetRouletteInfo>([this](const auto& reply) {
    mRouletteNet = false;
    if (reply && reply->ok()) onRoomInfo(*reply);
  });
}

// Overwrites what was counted down locally, so drift between polls lasts until the next room info
// at most.
void RoomScene::takeRoomClock() {
  const protocol::RouletteRoomInfo& info = room().mGameInfo;
  mRounds = info.rounds;
  mStartTime = toSeconds(info.startTime);
  mBetTime = toSeconds(info.betTime);
  mBetTimeMax = toSeconds(info.betTimeMax);
}

// A player who comes back to a betting room after pressing ready must find the bets still closed.
RoundState RoomScene::entryState() const {
  if (room().mGameInfo.state != RouletteRoomState::Betting) return RoundState::Waiting;
  return room().mBetState == RouletteSeatState::Ready ? RoundState::Ready : RoundState::Betting;
}

// The states of a round.

void RoomScene::changeState(RoundState state) {
  // Set before the work starts, since the functions called below may read it. Entering
  // ResultPending again is allowed and asks for the result once more.
  mGameState = state;
  switch (state) {
    case RoundState::Betting: return openBetting();
    case RoundState::Ready: return closeBetting();
    case RoundState::ResultPending: return room().sendGetResult(mRounds);
    case RoundState::Spin: return runResult();
    case RoundState::Waiting:
      closeBetting();
      // closeBetting has just hidden the bar, so this has to follow it.
      node("betChipsBack").setVisible(variant().chipBarWhileWaiting);
      return node("waitBack").show();
  }
}

void RoomScene::openBetting() {
  // A round that ended unseen has left its stacks behind.
  clearTable();
  // From here on, replies about bets reach the table again.
  paidOut_ = false;
  drag_.setOpen(true);

  callOut("PlaceBets.mp3");
  node("waitBack").hide();
  node("timeBack").show();
  node("readyBtn").show();
  showChipBar();
}

void RoomScene::closeBetting() {
  for (const char* name : {"readyBtn", "timeBack", "lastRecordBack", "betChipsBack"}) node(name).hide();
  ownBets_.setChipsEnable(false);
  drag_.setOpen(false);
}

// The offer to repeat the last bets stands in the bar's place until it is answered.
void RoomScene::showChipBar() {
  // With nothing to repeat, the chips show at once and the flag stays set.
  const bool offered = mShowLastBet && ownBets_.canRepeat();
  node("lastRecordBack").setVisible(offered);
  node("betChipsBack").setVisible(!offered);
}

// The stacks go together with the records of them, so that neither outlives the other. The drag is
// refreshed last, when the table is empty.
void RoomScene::clearTable() {
  mBets.clear();
  chips_.removeAllStacks();
  ownBets_.forget();
  otherBets_.forget();
  drag_.refresh();
}

void RoomScene::mUpdateFunc(double seconds) {
  if (mGameState == RoundState::Waiting) {
    mStartTime -= seconds;
    // The full time stands ready for the next betting. Betting itself opens in onRoomInfo, not
    // when this countdown ends.
    if (mStartTime <= 0) mBetTime = mBetTimeMax;
  } else if (mGameState == RoundState::Betting || mGameState == RoundState::Ready) {
    mBetTime -= seconds;
    bar("timeBar").setProgress(mBetTime, mBetTimeMax);
    if (mBetTime < 0) {
      // ResultPending merely sends a request. Passing through Ready first is what hides the
      // buttons and stops the dragging.
      changeState(RoundState::Ready);
      changeState(RoundState::ResultPending);
    }
  }
  seats_.showTimeLeft(mBetTime, mBetTimeMax);
  // Tests the state anew: if time ran out above, it is ResultPending by now and no second request
  // goes out.
  if (mGameState == RoundState::Ready && seats_.allAreReady()) changeState(RoundState::ResultPending);
}

// The server.

void RoomScene::poll() {
  const bool betsMatter = mGameState != RoundState::Spin && mGameState != RoundState::Waiting;
  // exchange returns the old flag while raising it, so a poll is skipped while the last one is
  // unanswered. betsMatter comes first, or the flag would go up with nothing sent.
  if (betsMatter && !std::exchange(mBetNet, true)) room().sendGetBetInfo(mRounds);
  if (!std::exchange(mRouletteNet, true)) room().sendGetRouletteInfo();
}

void RoomScene::onRoomInfo(const GetRouletteInfo::Reply& reply) {
  room().takeInfo(reply.info);
  takeRoomClock();
  const bool takesBets = reply.info.state == RouletteRoomState::Betting;
  // Ready, ResultPending and Spin are left alone here, so a poll can't cut a spin or payout short.
  if (takesBets && mGameState == RoundState::Waiting) changeState(RoundState::Betting);
  if (!takesBets && mGameState == RoundState::Betting) changeState(RoundState::Waiting);
  updateView();
}

void RoomScene::onBet(const Bet::Reply& reply) {
  user().copy(reply.user);
  updateView();
  // The player's chips above are still taken over; just the bets are ignored once the stacks are
  // being paid out.
  if (paidOut_) return;
  mBets = reply.bets;
  updateBets();
}

void RoomScene::onBetInfo(const GetBetInfo::Reply& reply) {
  if (paidOut_) return;
  // Without an entry for this seat, the last known bets stay.
  if (const auto* own = ex::mapInfo(reply.bets, room().mSeatNo, &protocol::SeatBets::no)) mBets = own->bets;
  updateBets();
  otherBets_.reconcile(reply.bets);
}

void RoomScene::updateBets() {
  ownBets_.reconcile(chips_.readBets(mBets));
  // Set again after reconcile, so that the stacks it leaves follow the current state.
  ownBets_.setChipsEnable(mGameState == RoundState::Betting);
  drag_.refresh();
}

void RoomScene::onChangeState(const ChangeState::Reply& reply) {
  // A late answer must not pull a round that has moved on back to Ready.
  if (mGameState != RoundState::Betting) return;
  room().mBetState = reply.state;
  if (reply.state == RouletteSeatState::Ready) changeState(RoundState::Ready);
}

void RoomScene::onResult(const std::optional<GetResult::Reply>& reply) {
  if (mGameState != RoundState::ResultPending) return;
  const bool decided = reply && reply->ok() && reply->state == protocol::RouletteResultState::Ready;
  // A missing, failed or undecided reply becomes a default result. Whether the wheel spins then
  // rests on finding its number among the pockets.
  mResult = decided ? reply->result.value_or(protocol::RouletteResult{}) : protocol::RouletteResult{};
  if (winningPocket()) return changeState(RoundState::Spin);

  after(kAskAgainDelay, [this] {
    // The state is checked again because it may have changed during the delay.
    if (mGameState == RoundState::ResultPending) changeState(RoundState::ResultPending);
  });
}

// The result.

const protocol::Pocket* RoomScene::winningPocket() const {
  // Null for a number without a pocket. The callers below dereference it, which holds because Spin
  // is entered after a successful lookup and onResult leaves mResult alone outside ResultPending.
  return config().getDataFromID<protocol::Pocket>(mResult.resultNum);
}

void RoomScene::runResult() {
  // Must come before the payout takes the stacks, as these bets are what the next round offers to
  // repeat.
  ownBets_.remember();
  wheel_.spin(*winningPocket(), [this] { onTurnOver(); });
}

void RoomScene::onTurnOver() {
  // Raised before the stacks are handed over, or a bet reply during the payout could put them back
  // on the table.
  paidOut_ = true;
  history_.add(*winningPocket());
  if (const auto win = winOf(mResult, room().mSeatNo)) showOwnWin(*win);
  engine::Node& marker = chips_.table().markWinner(mResult.resultNum);

  // The payout tells how long it runs, and the marker and the round both end with it.
  const double length = payout_.run(mResult, ownBets_.takeStacks(), otherBets_.takeStacks());
  after(length, [this, &marker] {
    marker.hide();
    endRound();
  });
}

void RoomScene::showOwnWin(Amount win) {
  label("totalWinNum").setText(ex::getMoneyStr1(win));
}

void RoomScene::endRound() {
  clearTable();
  changeState(RoundState::Waiting);
  // The offer appears when betting next opens, since Waiting doesn't call showChipBar.
  mShowLastBet = true;
  // Counts on until the server's number arrives. The test avoids signed overflow, which is
  // undefined.
  if (mRounds < std::numeric_limits<int>::max()) ++mRounds;
  LevelUpBox::openIfDue(*this, kLevelUpZ);
}

// The seats.

void RoomScene::updateView() {
  seats_.refresh();
  seats_.showTimeLeft(mBetTime, mBetTimeMax);
  showOwnPanel();
}

void RoomScene::showOwnPanel() {
  const User& player = user();
  label("name").setText(player.name);
  label("lvTxt").setText(std::to_string(player.lv));
  label("winsTxt").setText(ex::getMoneyStr2(player.wins));
  label("chipsNum").setText(ex::getMoneyStr(player.chips));
  sprite("flags").setPicture(catalog::flag(getApp(), player.flags));
  sprite("headIcon").setPicture(catalog::avatar(getApp(), player.pic));
  sprite("chipsIcon").setPicture(chipPicture(room().mSeatNo));
  bar("expBar").setProgress(static_cast<double>(player.exp), static_cast<double>(player.expMax));
}

}  // namespace app::roulette
