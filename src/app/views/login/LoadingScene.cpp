/*
 * Sends the entry request and, on success, copies the reply into user and NetData before it opens
 * the lobby, which draws from them as soon as it is created. A refused or missing reply leads back
 * to the login screen with nothing copied.
 */
#include "app/views/login/LoadingScene.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/Screens.h"

namespace app::login {

using protocol::Entry;

void LoadingScene::onCreate() {
  // Listens for the outcome rather than the reply, because a missing answer, seen as an empty
  // optional, must leave this screen too.
  onOutcome<Entry>([this](const auto& reply) { onEntry(reply); });
  after(0, [this] { netData().sendEntry(); });
}

void LoadingScene::onEntry(const std::optional<Entry::Reply>& reply) {
  if (!reply || !reply->ok()) {
    getApp().run(screen::kLogin);
    return;
  }
  takeSignedInState(*reply);
  host().openTimer(reply->deploy.delay, reply->deploy.period);
  getApp().run(screen::kLobby);
}

void LoadingScene::takeSignedInState(const Entry::Reply& reply) {
  user().copy(reply.user);
  NetData& net = netData();
  net.mToken = reply.token;
  net.mPlays = reply.plays;
  net.setRecommendedGames(reply.games);
  for (const auto& game : net.mPlaysRecommend) ex::mapPush(net.mAllGames, game);
  net.mMinRewardInfo = reply.mrInfo;
  net.mMinRewardNum = reply.mrInfo.minRewardNum;
  net.mMinRewardTime = toSeconds(reply.minReward);
  net.mIsSign = reply.isSign;
  net.mPushAdvice = reply.pushFB;
  net.mWatchingprice = reply.deploy.watchingprice;
  net.mbingAward = reply.deploy.bingAward;
}

}  // namespace app::login
