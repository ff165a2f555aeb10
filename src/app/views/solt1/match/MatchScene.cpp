/*
 * Wires the tournament screen together and feeds it from the network. A timer and the stake both
 * ask for the room's state, the reply handlers store it in the shared NetData, and the panels then
 * redraw from there. Spins are left to the round object, which gets only the jackpot box's closing
 * from here.
 */
#include "app/views/solt1/match/MatchScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/shop/ShopBox.h"
#include "app/views/solt1/HelpBox.h"
#include "app/views/solt1/bonus/JackpotBox.h"
#include "engine/widgets/Sprite.h"

namespace app::solt1 {

using protocol::slots::GetBetRateInfo;
using protocol::slots::GetInfo;

namespace {

constexpr double kPollSeconds = 3;

}  // namespace

// room_ has to be bound first, because the header's initialiser for stake_ reads it, and round_ in
// turn takes stake_ and panels_.
MatchScene::MatchScene(const Origin& origin) : View(origin), room_(getApp().shared<NetData>()) {}

void MatchScene::onCreate() {
  // Set before the music starts, since its file name is built on this path.
  mAudioPath = kAudioPath;
  bindButtons();
  bindMenu();
  every(kPollSeconds, [this] { poll(); });
  panels_.updatePool();
  initNet();
  audio().playMusic(std::string(mAudioPath) + "777_music_a.mp3", /*loop=*/true);
}

// On this screen only the spin button has a sound.
void MatchScene::bindButtons() {
  onClick("curRateBtn", [this] { stake_.toggleList(); });
  onClick("rateListBack", [this] { stake_.hideList(); });
  onClick("chipsBtn", [this] { open<ShopBox>(); });
}

void MatchScene::bindMenu() {
  onClick("menuBtn", [this] { node("menuBack").setVisible(!node("menuBack").isVisible()); });
  onClick("menuBack", [this] { node("menuBack").hide(); });
  onClick("viewBtn", [this] {
    open<HelpBox>(HelpBox::kZ);
    node("menuBack").hide();
  });
  onClick("soundsBtn", [this] {
    getApp().toggleSound();
    showSoundSwitch();
  });
  // The room is not told, and the match runs on without its player.
  onClick("lobbyBtn", [this] { getApp().run(screen::kLobby); });
  showSoundSwitch();
}

void MatchScene::showSoundSwitch() {
  sprite("soundSwitch").setPicture(audio().isMusicOpen() ? "solt_match_on.png" : "solt_match_off.png");
}

void MatchScene::initNet() {
  onReply<GetBetRateInfo>([this](const GetBetRateInfo::Reply& reply) {
    room_.mGameInfo = reply.info;
    // The seats are dealt before the redraw, which reads them.
    room_.dealSeatsInfo(reply.info.seats);
    panels_.updatePool();
  });
  // Only a late answer to the loading screen. The stake keeps its base.
  onReply<GetInfo>([this](const GetInfo::Reply& reply) {
    // Half a reply is dropped whole, so info and base are replaced together.
    if (!reply.info || !reply.base) return;
    room_.mGameInfo = *reply.info;
    room_.mGameBase = *reply.base;
    panels_.updatePool();
  });
}

void MatchScene::poll() {
  // The stake holds this as its callback too, so requests are not tied to the timer alone.
  room_.sendGetBetRateInfo(stake_.betRate());
}

void MatchScene::onBoxEvent(const BoxEvent& event) {
  if (event.name == JackpotBox::kClosed) round_.outcome().showWinNum();
  if (event.name == ShopBox::kClosed) panels_.updatePool();
}

}  // namespace app::solt1
