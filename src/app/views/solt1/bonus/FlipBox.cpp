/*
 * Runs the card game as a chain of phases: the intro, then for each board dealing, picking and
 * waiting in turn, until a verdict decides it. A tap becomes a request to the room, and `onCards`
 * takes the replies: it turns the cards, then either frees the next pick or decides the board. A
 * decided board asks for its remaining cards and leads to a new deal or to the end. Most steps run
 * on timers, so the delayed ones check the phase before they act.
 */
#include "app/views/solt1/bonus/FlipBox.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/Nodes.h"

namespace app::solt1 {
namespace {

using protocol::slots::FlopCard;
using protocol::slots::GetFlopInfo;

constexpr double kIntroSeconds = 3;
constexpr double kDealSeconds = 2.5;
constexpr double kPickSendDelay = 0.3;
constexpr double kLostPickSeconds = 8;
constexpr double kTurnedSeconds = 0.6;
constexpr double kNextBoardSeconds = 4;
constexpr double kPrizeDelay = 3;
constexpr int kLostPickTag = 1;
constexpr int kMostRefusals = 3;

}  // namespace

FlipBox::FlipBox(const Origin& origin)
    : View(origin), board_(list("floplv"), getApp().ports().random, [this](int tag) { pick(tag); }) {}

void FlipBox::onCreate() {
  mAudioPath = kAudioPath;
  const engine::KeyValueStore& store = getApp().ports().store;
  betChips = store.getInteger(kBetChipsKey, 0);
  nowlv = oldlv = static_cast<int>(store.getInteger(kLevelKey, 1));
  if (!isJungleTheme()) sprite("background").setPicture("res/gres/solt1/pic/bonus_background.jpg");

  listen<engine::KeyReleased>([this](const auto& event) {
    if (event.key == engine::Key::Z) close({kClosed});
  });
  // The handler is in place before the first request, which names no card.
  initNet();
  after(kFirstOrderDelay, [this] { send({}); });
  after(kIntroSeconds, [this] { endIntro(); });
}

void FlipBox::initNet() {
  onOutcome<GetFlopInfo>([this](const std::optional<Reply>& reply) {
    // Without a reply neither the refusal count nor the phase changes; the timer of the lost pick
    // frees the player.
    if (!reply) return;
    if (!reply->ok()) return onRefusal();
    refusalsInARow_ = 0;
    onCards(*reply);
  });
}

// The box has no way out of its own, so a room that no longer knows the player would hold them here for good.
void FlipBox::onRefusal() {
  // A decided board already has its next step scheduled, so refusals do not cut it short.
  if (++refusalsInARow_ >= kMostRefusals && phase_ != Phase::Decided) close({kClosed});
}

void FlipBox::endIntro() {
  node("showflop").hide();
  node("content").show();
  // A reply may have decided the game during the intro; its own timers then lead on.
  if (phase_ == Phase::Intro) setlv(nowlv);
}

void FlipBox::setlv(int level) {
  phase_ = Phase::Dealing;
  // Set together with the deal, so that requests name the board on the table even when `nowlv` has
  // already moved on.
  oldlv = level;
  board_.deal(level, isJungleTheme() ? "solt_icon_1039.png" : "solt_icon_1043.png");
  mAllID = board_.tags();
  after(kDealSeconds, [this] { phase_ = Phase::Picking; });
}

void FlipBox::pick(int tag) {
  if (phase_ != Phase::Picking) return;
  phase_ = Phase::Waiting;
  // A picked card is left out of the later reveal and is not dimmed.
  ex::mapRemove(mAllID, tag);
  playSound("flip.mp3");
  after(kPickSendDelay, [this, tag] { send({tag}); });
  // The previous pick's timer may still run. If it stayed, a pick made 7 s after the last one
  // would be given up after 1 s instead of 8.
  stopActionsByTag(kLostPickTag);
  after(
      kLostPickSeconds, [this] { allowNextPick(); }, kLostPickTag);
}

// A room that lets every card be turned without a verdict would otherwise hold the player here for good.
void FlipBox::allowNextPick() {
  // Both callers are timers, and by the time they fire the board may be decided or a new one being
  // dealt.
  if (phase_ != Phase::Waiting && phase_ != Phase::Picking) return;
  phase_ = Phase::Picking;
  if (!board_.hasFaceDownCards()) close({kClosed});
}

void FlipBox::send(std::vector<int> tags) {
  getApp().shared<NetData>().sendGetFlopInfo(betChips, std::move(tags), oldlv);
}

void FlipBox::onCards(const Reply& reply) {
  updateView(reply.min, reply.max, reply.lv);
  if (isForEarlierBoard(reply)) return;
  const bool turned = FlopWithID(reply.info);
  // After the verdict, replies still turn the revealed cards but cannot decide the board twice.
  if (phase_ == Phase::Decided) return;
  if (reply.reward != GetFlopInfo::kGoOn) return decideBoard(reply);
  if (turned) after(kTurnedSeconds, [this] { allowNextPick(); });
}

// Every board has the same tags, so a late answer would turn the wrong cards.
bool FlipBox::isForEarlierBoard(const Reply& reply) const {
  if (phase_ == Phase::Dealing) return true;
  // Spots a late reply to the last reveal. If that asked for 11, 13 and 24, a reply with just
  // these three is dropped, while one for a pick of 13 alone passes. A reveal of a single card
  // would look like a pick, hence the size check.
  const auto wasRevealed = [this](const FlopCard& card) { return ex::hasMapData(revealed_, card.flopid); };
  return phase_ != Phase::Decided && reply.reward == GetFlopInfo::kGoOn && revealed_.size() > 1 &&
         reply.info.size() == revealed_.size() && std::ranges::all_of(reply.info, wasRevealed);
}

bool FlipBox::FlopWithID(const std::vector<FlopCard>& flops) {
  bool turned = false;
  for (const FlopCard& card : flops) {
    // `|=` calls `turn` for every card, where `||` would stop after the first success.
    turned |= board_.turn(card);
    ex::mapRemove(mAllID, card.flopid);
  }
  return turned;
}

void FlipBox::updateView(Amount min, Amount max, int lv) {
  label("lv").setText(std::to_string(lv));
  label("min").setText(ex::getMoneyStr(min));
  label("max").setText(ex::getMoneyStr(max));
}

void FlipBox::decideBoard(const Reply& reply) {
  phase_ = Phase::Decided;
  mPrizeid = reply.prizeid;
  if (reply.reward == GetFlopInfo::kNextLevel) {
    nowlv = reply.lv;
    after(kNextBoardSeconds, [this] { setlv(nowlv); });
  }
  // Waits for the last flip to end. The reward is copied because the reply may be gone by then.
  // The pulse is over about 3.3 s after the verdict, before the next board comes at 4 s.
  after(kTurnedSeconds, [this, reward = reply.reward] {
    revealBoard();
    if (reward > 0) showPrize(reward);
    // A verdict that means nothing ends the game without a prize.
    if (reward < GetFlopInfo::kNextLevel) after(kPrizeDelay, [this] { close({kClosed}); });
  });
}

void FlipBox::revealBoard() {
  // `nowlv` already names the next level here, so a win on board 3 that leads to level 4 shows the
  // first picture.
  sprite("bottomsp").setPicture(nowlv >= FlipBoard::kLevels ? "solt_icon_1047.png" : "solt_icon_1046.png");
  revealed_ = mAllID;
  send(mAllID);
  prizeidAction();
}

void FlipBox::prizeidAction() {
  board_.pulse(mPrizeid, [this] { playSound("ding.mp3"); });
  board_.dim(mAllID);
}

void FlipBox::showPrize(Amount prize) {
  // This must follow `revealBoard`, whose request still needs the level of the board.
  oldlv = GetFlopInfo::kLevelOncePaid;
  label("winnum").setText(std::to_string(prize));
  after(kPrizeDelay, [this] {
    playSound("bonus_reward.mp3");
    node("winlayout").show();
    node("content").runAction(cca::fadeOut(kPrizeSeconds));
  });
  after(kPrizeDelay + kPrizeSeconds, [this] { close({kClosed}); });
}

bool FlipBox::isJungleTheme() const {
  return getApp().shared<NetData>().mGameID == game::kJungleEyes;
}

}  // namespace app::solt1
