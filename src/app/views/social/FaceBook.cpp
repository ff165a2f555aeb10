#include "app/views/social/FaceBook.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Usage.h"
#include "engine/Nodes.h"

namespace app {
namespace {

using protocol::SocialReward;
using protocol::SocialRewardInfo;

/// Set once the device has played the sound of a visit that earns nothing.
constexpr std::string_view kUnpaidVisitMark = "facebookNum_cm";

}  // namespace

void FaceBook::onCreate() {
  onClick("fanpageBtn", [this] { visitFanPage(); });
  onButton("shareBtn", [this] { share(); });
  onButton("closeBtn", [this] { close({kClosed}); });
  everyFrame([this](double seconds) { countDown(seconds); });
  initNet();
}

void FaceBook::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendFacebook(); });
}

void FaceBook::initNet() {
  onReply<protocol::FacebookInfo>([this](const auto& reply) { takeOffer(reply.facebook); });
  onReply<protocol::GetFacebookInfo>([this](const auto& reply) {
    takeOffer(reply.facebook);
    user().copy(reply.info);
    countUse(getApp(), mOnclick == SocialReward::FanPage ? "goto" : "Share");
  });
}

void FaceBook::takeOffer(const SocialRewardInfo& offer) {
  mfacebookInfo = offer;
  netData().mRefreshTime = toSeconds(offer.shareTime);
  countDown(0);
  updateView(offer);
}

// Only a reply switches the share button's panels: a countdown that has run out stays at zero.
void FaceBook::updateView(const SocialRewardInfo& offer) {
  node("fanpageLayout").setVisible(offer.fanpage != 0);
  label("pagechips").setText(std::to_string(offer.fanpage));

  const bool shareIsReady = offer.shareTime <= 0;
  node("getchips").setVisible(shareIsReady);
  node("refresh").setVisible(!shareIsReady);
  label("sharechips").setText(std::to_string(offer.shareGoods));
}

void FaceBook::countDown(double seconds) {
  netData().mRefreshTime -= seconds;
  label("refreshTime").setText(ex::getTimeStr(netData().mRefreshTime));
}

void FaceBook::visitFanPage() {
  playFanPageSound();
  getApp().ports().browser.open(getApp().settings().mFanPageUrl);
  netData().sendgetFacebookInfo(SocialReward::FanPage);
  mOnclick = SocialReward::FanPage;
}

void FaceBook::playFanPageSound() {
  if (!mfacebookInfo || mfacebookInfo->fanpage != 0) return playSound("common_button.mp3");
  if (config().counter(kUnpaidVisitMark) != 0) return;
  config().raiseCounter(kUnpaidVisitMark);
  playSound("cm.mp3");
}

// On a phone the reward is claimed when the host reports that the share went out.
void FaceBook::share() {
  mOnclick = SocialReward::Share;
  if (host().isPhone()) return host().faceBookInfo();
  netData().sendgetFacebookInfo(SocialReward::Share);
}

}  // namespace app
