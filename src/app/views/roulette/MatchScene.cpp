/*
 * Runs the shared round under a tournament's two limits, time and rounds. The time is counted down
 * on every frame and the rounds at the end of each, but only endRound decides that the match is
 * over, so a round in progress is played out. From then on mStop halts both the frame updates and
 * the polling. A JointGame reply leads on into another room.
 */
#include "app/views/roulette/MatchScene.h"

#include <cmath>
#include <limits>

#include "app/MyApp.h"
#include "app/views/Rooms.h"
#include "app/views/common/MatchOverBox.h"
#include "app/views/common/SettingBox.h"
#include "app/views/roulette/match/MatchTexts.h"
#include "app/views/roulette/match/MatchTipsBox.h"
#include "app/views/roulette/match/RankBox.h"
#include "engine/widgets/Label.h"

namespace app::roulette {
namespace {

constexpr RoomVariant kTournament{.hasSound = false,
                                  .pollPeriod = 1,
                                  .chipBarWhileWaiting = false,
                                  .wheelTurnTime = 8,
                                  .resultTime = 1,
                                  .discHasColor = false};

std::string chipsOf(const protocol::UserInfo& user) {
  return ex::getMoneyStr(user.chips);
}

}  // namespace

MatchScene::MatchScene(const Origin& origin) : RoomScene(origin, kTournament, chipsOf) {}

void MatchScene::onCreate() {
  RoomScene::onCreate();
  onClick("soundsBtn", [this] {
    open<SettingBox>(kMenuBoxZ);
    closeMenu();
  });
  onClick("rankBtn", [this] { open<RankBox>(); });
  onReply<protocol::JointGame>([this](const auto& reply) { playOn(reply); });
}

void MatchScene::mUpdateFunc(double seconds) {
  if (mStop) return;
  countDownMatch(seconds);
  RoomScene::mUpdateFunc(seconds);
}

void MatchScene::countDownMatch(double seconds) {
  protocol::RouletteRoomInfo& info = room().mGameInfo;
  double whole = 0;
  // Whole milliseconds are spent and the fraction is carried over. Frames of 16.7 ms take off 16
  // and keep 0.7, then reach 17.4, take off 17 and keep 0.4. Without the carry each frame would
  // lose its fraction and the clock would run slow.
  unspentMilliseconds_ = std::modf(unspentMilliseconds_ + seconds * 1000, &whole);
  if (info.matchTime > 0) info.matchTime -= static_cast<protocol::Milliseconds>(whole);
  label("rankTime").setText(matchTimeText(info));
}

void MatchScene::poll() {
  if (!mStop) RoomScene::poll();
}

void MatchScene::updateView() {
  RoomScene::updateView();
  const protocol::RouletteRoomInfo& info = room().mGameInfo;
  label("rankTxt").setText(std::to_string(room().mRankNum));
  if (info.matchTime > 0) label("rankTime").setText(matchTimeText(info));
  label("rankRound").setText(matchRoundText(info));
  label("rankWin").setText(ex::getMoneyStr(info.matchWinNum));
}

void MatchScene::endRound() {
  RoomScene::endRound();
  protocol::RouletteRoomInfo& info = room().mGameInfo;
  // The guard keeps the count from overflowing, which is undefined for a signed integer.
  if (info.matchRound > std::numeric_limits<int>::min()) --info.matchRound;

  mStop = info.matchTime <= 0 || info.matchRound <= 0;
  // Time is tested first, so when both limits are reached together only the match-over box
  // appears.
  if (info.matchTime <= 0) {
    addChild(createBox<MatchOverBox>([this] { room().sendExitGame(); }), kBoxZ);
  } else if (info.matchRound <= 0) {
    open<MatchTipsBox>();
  }
}

// The kind of game is the game list's word, not the reply's.
void MatchScene::playOn(const protocol::JointGame::Reply& reply) {
  const protocol::LobbyGame* game = netData().findGame(reply.gameID);
  // The reply's own kind serves only when the list does not have the game.
  enterRoom(*this, reply, game ? game->playID : reply.playID);
}

}  // namespace app::roulette
