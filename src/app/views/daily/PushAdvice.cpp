/*
 * Asks for the fan page's reward state shortly after entering, and sends the player's answer.
 * Declining and postponing close the box at once, while a visit closes it only when its reply
 * arrives.
 */
#include "app/views/daily/PushAdvice.h"

#include "app/views/common/Usage.h"

namespace app {

using protocol::AdviceAnswer;

void PushAdvice::onCreate() {
  onButton("thanksBtn", [this] { dismiss(AdviceAnswer::NoThanks); });
  onButton("remaindBtn", [this] { dismiss(AdviceAnswer::RemindLater); });
  onButton("contactBtn", [this] { visitFanPage(); });
  initNet();
}

void PushAdvice::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendFacebook(); });
}

void PushAdvice::updateView() {
  // Nothing here shows the node again once it is hidden.
  if (mfacebookInfo.fanpage == 0) node("facebook_item_1067_1").hide();
}

void PushAdvice::initNet() {
  onReply<protocol::FacebookInfo>([this](const auto& reply) {
    mfacebookInfo = reply.facebook;
    updateView();
  });
  onReply<protocol::GetFacebookInfo>([this](const auto& reply) {
    user().copy(reply.info);
    countUse(getApp(), "contact us");
    // Closing on the good reply rather than on the click leaves the box open for another choice if
    // the visit is not credited.
    close({kClosed});
  });
}

void PushAdvice::dismiss(AdviceAnswer answer) {
  netData().sendPushAdvice(answer);
  // Closes without kClosed, since nothing was credited.
  close();
}

void PushAdvice::visitFanPage() {
  getApp().ports().browser.open(getApp().settings().mFanPageUrl);
  netData().sendgetFacebookInfo(protocol::SocialReward::FanPage, AdviceAnswer::Visit);
}

}  // namespace app
