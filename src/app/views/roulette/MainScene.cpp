/*
 * Adds to the shared round of RoomScene what free play has of its own: music and a sound switch,
 * profiles, the timed offer, the videos and finished tasks. Each override calls the base version
 * as well, so the round itself stays in RoomScene. The offer's remaining time is set by each room
 * reply and counted down here between replies.
 */
#include "app/views/roulette/MainScene.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/SoundKnob.h"
#include "app/views/common/TaskInfoFinish.h"
#include "app/views/daily/Watching.h"
#include "app/views/profile/InfoBox.h"
#include "app/views/roulette/InfoBox.h"
#include "app/views/shop/GiftsInfo.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

constexpr RoomVariant kFreePlay{.hasSound = true,
                                .pollPeriod = 3,
                                .chipBarWhileWaiting = true,
                                .wheelTurnTime = 3,
                                .resultTime = 3,
                                .discHasColor = true};

// One pulse takes a second: half to grow to full size and half to shrink to 0.8.
constexpr double kPulseTime = 0.5;
constexpr float kPulseScale = 0.8f;
constexpr SoundKnob kSoundKnob{.on = {124, 59}, .off = {104, 59}};

std::string winsOf(const protocol::UserInfo& user) {
  return ex::getMoneyStr2(user.wins);
}

}  // namespace

MainScene::MainScene(const Origin& origin) : RoomScene(origin, kFreePlay, winsOf) {}

void MainScene::onCreate() {
  RoomScene::onCreate();
  // The condition is a callback because the menu opens and closes long after this line has run.
  open<Watching>().makeWayWhile([&menu = node("menuBack")] { return menu.isVisible(); });
  initProfiles();
  pulseReadyButton();
  onClick("soundsBtn", [this] {
    getApp().toggleSound();
    updateSound();
  });
  updateSound();
  audio().playMusic(std::string(mAudioPath) + "roulette_back.mp3", /*loop=*/true);
}

void MainScene::initProfiles() {
  // The qualified name matters: app::InfoBox is the viewer's own editable profile, while the plain
  // InfoBox below is this namespace's read-only one.
  onClick("userBtn", [this] { open<app::InfoBox>(); });
  seats().onTap([this](const protocol::UserInfo& player) { InfoBox::openFor(*this, player); });
}

void MainScene::pulseReadyButton() {
  node("readyBtn")
      .runAction(
          cca::repeatForever(cca::seq({cca::scaleTo(kPulseTime, 1), cca::scaleTo(kPulseTime, kPulseScale)})));
}

void MainScene::updateSound() {
  kSoundKnob.update(*this);
}

void MainScene::mUpdateFunc(double seconds) {
  // The profile panel only reads this time for its label, so it relies on this count to see it
  // move.
  netData().mPushTime -= seconds;
  RoomScene::mUpdateFunc(seconds);
}

void MainScene::onRoomInfo(const protocol::roulette::GetRouletteInfo::Reply& reply) {
  RoomScene::onRoomInfo(reply);
  netData().mPushTime = toSeconds(reply.offer.giftReward);
  netData().mIsPush = reply.offer.ispush;
  // The time and the flag are stored first, so the offer is judged by this reply and not by the
  // one before.
  GiftsInfo::openIfPushed(*this);
}

// The panel's caption gives way to the amount at the first win, for good.
void MainScene::showOwnWin(Amount win) {
  RoomScene::showOwnWin(win);
  // A round without a win leaves the caption, or the amount that has already replaced it, as it
  // is.
  if (win <= 0) return;
  node("winsprite").hide();
  node("totalWinNum").show();
}

void MainScene::endRound() {
  RoomScene::endRound();
  TaskInfoFinish::openIfDue(*this);
}

}  // namespace app::roulette
