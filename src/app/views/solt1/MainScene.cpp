/*
 * Wires the slot screen's controls to the cabinet, the round and its outcome. The buttons that
 * open the rate list or pick the highest rate are ignored while a round or the free spins run; the
 * menu and the doors to other boxes are not. When a box reports back, `onBoxEvent` refreshes the
 * figures it may have changed, or hands the event on to the round or its outcome.
 */
#include "app/views/solt1/MainScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/HostAnswers.h"
#include "app/views/common/SoundKnob.h"
#include "app/views/daily/Watching.h"
#include "app/views/profile/InfoBox.h"
#include "app/views/profile/LevelUpBox.h"
#include "app/views/profile/UnLock.h"
#include "app/views/shop/GiftsInfo.h"
#include "app/views/shop/ShopBox.h"
#include "app/views/shop/ShopVIPExp.h"
#include "app/views/solt1/HelpBox.h"
#include "app/views/solt1/bonus/Celebration.h"
#include "app/views/solt1/bonus/FreeSpinBox.h"

namespace app::solt1 {
namespace {

// Counted from 0, so this is the fifth rate of the list.
constexpr std::size_t kHighestRateRow = 4;
constexpr SoundKnob kSoundKnob{.on = {102, 52}, .off = {81, 52}};
constexpr Amount kDebugBigWin = 8888;
constexpr Amount kDebugJackpot = 3'000'000;

}  // namespace

void MainScene::onCreate() {
  mAudioPath = kAudioPath;
  bindShareReward(getApp());
  bindBackKey(getApp());
  addVideoDoor();
  bindRateButtons();
  bindMenu();
  bindDoors();
  listen<engine::KeyReleased>([this](const engine::KeyReleased& event) { onDebugKey(event.key); });
  cabinet_.updatePool();
  cabinet_.updateUserData();
  startMusic();
  playClip("animation0", Play::Looped);
}

void MainScene::addVideoDoor() {
  // A function rather than a value, as the menu and the rate list open and close later on.
  open<Watching>().makeWayWhile(
      [this] { return node("menuBack").isVisible() || node("rateListBack").isVisible(); });
}

void MainScene::bindRateButtons() {
  onButton("maxbetBtn", [this] {
    if (!isSpinning()) chooseHighestRate();
  });
  onButton("curRateBtn", [this] {
    if (!isSpinning()) cabinet_.stake.toggleList();
  });
  onButton("rateListBack", [this] { cabinet_.stake.hideList(); });
}

void MainScene::bindMenu() {
  onButton("seting", [this] {
    updateSound();
    node("menuBack").setVisible(!node("menuBack").isVisible());
  });
  onButton("menuBack", [this] { node("menuBack").hide(); });
  onButton("viewBtn", [this] {
    open<HelpBox>(HelpBox::kZ);
    node("menuBack").hide();
  });
  onButton("soundsBtn", [this] {
    getApp().toggleSound();
    updateSound();
  });
}

void MainScene::bindDoors() {
  for (const auto* name : {"menuBtn", "lobbyBtn", "netback"}) onButton(name, [this] { leaveRoom(); });
  for (const auto* name : {"shopBtn", "goodsBtn"}) onButton(name, [this] { open<ShopBox>(); });
  onButton("pushBtn", [this] { GiftsInfo::openIfOffered(*this); });
  onButton("headIcon", [this] { open<app::InfoBox>(); });
}

void MainScene::startMusic() {
  const SlotTheme& theme = cabinet_.theme();
  playSound(theme.music.begin);
  if (theme.music.back.empty()) return;
  // The opening sound gets `musictime` to itself before the loop starts. The callback owns its
  // path, so it depends on no string that may be gone by then.
  after(theme.musictime, [this, path = std::string(mAudioPath) + theme.music.back] {
    audio().playMusic(path, /*loop=*/true);
  });
}

bool MainScene::isSpinning() const {
  // Between two free spins no round may be rolling, but `mFreeAuto` still keeps the rate controls
  // locked.
  return round_.isRolling() || cabinet_.room.mFreeAuto;
}

void MainScene::chooseHighestRate() {
  const std::vector<int>& rates = cabinet_.room.mGameBase.bets;
  // Three rates give min(4, 2), the last one. The empty list is ruled out first, since `size() -
  // 1` would wrap round to a huge number.
  if (!rates.empty()) cabinet_.stake.choose(rates[std::min(kHighestRateRow, rates.size() - 1)]);
}

void MainScene::updateSound() {
  kSoundKnob.update(*this);
}

void MainScene::leaveRoom() {
  // The order to leave goes out first; the screen then changes without waiting for an answer.
  cabinet_.room.sendExitGame();
  getApp().run(screen::kEntry);
}

void MainScene::onBoxEvent(const BoxEvent& event) {
  const std::string_view name = event.name;
  // This stands apart from the chain below: a closed `LevelUpBox` also refreshes chips and pool,
  // and a closed `UnLock` still goes on to `outcome_`.
  if (name == LevelUpBox::kClosed || name == UnLock::kClosed) user().lock.clear();

  if (name == ShopBox::kClosed || name == app::InfoBox::kClosed || name == LevelUpBox::kClosed) {
    cabinet_.strip.updateChips();
    cabinet_.updatePool();
  } else if (name == Watching::kClosed || name == ShopVIPExp::kClosed) {
    cabinet_.strip.updateChips();
  } else if (name == FreeSpinBox::kStart) {
    round_.onBoxState();
  } else {
    outcome_.onBoxEvent(event);
  }
}

void MainScene::onDebugKey(engine::Key key) {
  switch (key) {
    case engine::Key::S: return outcome_.openBigWin(kDebugBigWin);
    case engine::Key::D:
      return outcome_.openJackpot(kDebugJackpot, getApp().ports().random.between(1, kJackpotTiers));
    case engine::Key::F: getApp().run(screen::kKickedOut); return;
    default: return;
  }
}

}  // namespace app::solt1
