/*
 * Runs the lobby: on creation it fills its strips and pages from the data already held, registers
 * the reply handlers and then polls the server every three seconds. Replies are first copied into
 * the shared NetData and user, and the parts are then redrawn from there, so storing must come
 * before showing. Boxes opened over the lobby report back through onBoxEvent, which leads the
 * player on and refreshes the strip.
 */
#include "app/views/lobby/MainScene.h"

#include "app/MyApp.h"
#include "app/views/common/CueBack.h"
#include "app/views/common/FaceBookCue.h"
#include "app/views/common/HostAnswers.h"
#include "app/views/common/TaskInfoFinish.h"
#include "app/views/daily/ChipsAni.h"
#include "app/views/daily/SingIn.h"
#include "app/views/daily/TaskInfo.h"
#include "app/views/lobby/DebugKeys.h"
#include "app/views/lobby/MatchBox.h"
#include "app/views/lobby/RoomJoining.h"
#include "app/views/profile/LevelUpBox.h"
#include "app/views/profile/UnLock.h"
#include "app/views/shop/ShopBox.h"
#include "app/views/shop/VIPLevelUp.h"
#include "engine/actions/cca.h"

namespace app::lobby {
namespace {

using protocol::GetGameInfo;
using protocol::GetLobbyInfo;
using protocol::GetMinReward;

constexpr double kPollSeconds = 3;

}  // namespace

void MainScene::onCreate() {
  ++netData().mGiftsNum;
  bindBackKey(getApp());
  bindShareReward(getApp());
  listen<engine::KeyReleased>([this](const auto& event) { onDebugKey(*this, event.key); });

  updateView();
  // The strip is new and its last count is 0, so this first count runs from 0 up to the player's
  // chips.
  playerStrip_.chipsAnimation();
  pages_.updateLobbyView();
  initNet();
  // The first frame is drawn before any update, and must not show the layout's samples.
  updateStrips(0);
  everyFrame([this](double seconds) {
    updateStrips(seconds);
    LevelUpBox::openIfDue(*this, kBoxZ, LevelUpBox::kTag);
  });
  // Comes after initNet, so that the handlers are in place before the first request goes out.
  startPolling();

  playClip("animation0", Play::Looped);
  audio().playMusic(std::string(mAudioPath) + "main_back.mp3", /*loop=*/true);
  doors_.greet();
}

void MainScene::initNet() {
  answerJoins(*this);
  onReply<GetLobbyInfo>([this](const auto& reply) { onLobbyInfo(reply); });
  onReply<GetMinReward>([this](const auto& reply) { onMinReward(reply); });
  onReply<GetGameInfo>([this](const auto& reply) { onGameInfo(reply); });
}

void MainScene::startPolling() {
  NetData& net = netData();
  net.sendGetLobbyInfo(Request::Silent);
  net.sendGetNetMailNum();
  net.sendGetFBRequestNum();
  const auto poll = [&net] {
    net.sendGetNetMailNum();
    net.sendGetFBRequestNum();
    net.sendGetLobbyInfo(Request::Silent);
  };
  // The delay stands first in the sequence because the first round has just been sent above:
  // requests go out at about 0, 3 and 6 seconds, and so on.
  runAction(cca::repeatForever(cca::seq({cca::delay(kPollSeconds), cca::callFunc(poll)})));
}

// Takes the seconds since the last frame; with 0 it shows the offer's time without shortening it.
void MainScene::updateStrips(double seconds) {
  playerStrip_.countDownOffer(seconds);
  freeChips_.countDown(seconds);
  pages_.showPageButtons();
  socialLink_.show();
}

void MainScene::updateView() {
  VIPLevelUp::openIfDue(*this);
  TaskInfoFinish::openIfDue(*this);
  playerStrip_.showPlayer();
  doors_.showMailBadge();
}

// The chips label counts only when the free-chip strip calls back, and it counts to the chips in
// user(), so the new total must be stored there before this is called.
void MainScene::minReward() {
  open<ChipsAni>();
  freeChips_.celebrate([this] { playerStrip_.pulseChips(); });
}

// The pages are not rebuilt and the chips label does not move.
void MainScene::onLobbyInfo(const GetLobbyInfo::Reply& reply) {
  user().copy(reply.user);
  NetData& net = netData();
  net.mMinRewardTime = toSeconds(reply.minReward);
  net.mMinRewardNum = reply.mrInfo.minRewardNum;
  net.mMinRewardInfo = reply.mrInfo;
  net.mPushTime = toSeconds(reply.giftReward);
  net.mGiftsInfo = reply.gift;
  net.mIsPush = reply.ispush;
  net.Task = reply.task;
  net.setRecommendedGames(reply.recommendGames);
  // The assignment drops the list of the previous poll, so games do not pile up, and references
  // into the old list must not be kept across a reply.
  net.mAllGames = net.mPlaysRecommend;
  for (const GameList* games :
       {&net.mRelaxGames, &net.mRelaxGamesRecommend, &net.mMatchGames, &net.mMatchGamesRecommend})
    net.mAllGames.insert(net.mAllGames.end(), games->begin(), games->end());
  updateView();
  pages_.updateJackpot();
}

void MainScene::onMinReward(const GetMinReward::Reply& reply) {
  netData().mMinRewardTime = toSeconds(reply.minReward);
  // The new waiting time is taken over in any case, but without a user in the reply there are no
  // chips to show and nothing is celebrated.
  if (!reply.user) return;
  user().copy(*reply.user);
  updateView();
  minReward();
  playSound("collect.mp3");
}

void MainScene::onGameInfo(const GetGameInfo::Reply& reply) {
  if (!reply.info) return;
  // The record is stored before the box opens, because setID looks the game up in NetData by its
  // id.
  netData().updateGameInfo(*reply.info);
  open<MatchBox>().setID(reply.info->id);
}

void MainScene::onBoxEvent(const BoxEvent& event) {
  if (event.name == SingIn::kClosed) minReward();
  // A task box that closes without an argument names no task, and the lobby stays where it is.
  if (event.name == TaskInfo::kClosed && event.argument) doors_.goToTask(*event.argument);
  if (event.name == UnLock::kClosed || event.name == LevelUpBox::kClosed) pages_.updateUnlock();
  if (event.name == CueBack::kWantsShop) open<ShopBox>();
  if (event.name == FaceBookCue::kConfirmed) socialLink_.switchAccount();

  // From here on the lines run for every box event, whatever its name. Chips won or spent in a box
  // are counted here, since the poll leaves the label still.
  playerStrip_.chipsAnimation();
  updateView();
  netData().sendGetNetMailNum();
}

}  // namespace app::lobby
