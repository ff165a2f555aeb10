/*
 * Counts the shown requests under way and keeps one loading box on the running scene while there
 * are any. A reply first lowers the count, then has its outcome shown, and last sets the server
 * time. Silent requests skip the count and the tips but still set the time.
 */
#include "app/views/ReplyListener.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/DiskFull.h"
#include "app/views/common/NetLodingBox.h"
#include "app/views/common/TipsBox.h"
#include "app/views/login/LoginScene.h"

namespace app {
namespace {

using protocol::Flag;

constexpr int kBeforeAllViews = -1;

}  // namespace

ReplyListener::ReplyListener(MyApp& app) : app_(app) {
  engine::Events& events = app.stage().events();
  sent_ = events.listen<EvtHttpSend>(kBeforeAllViews, [this](const EvtHttpSend& event) { onSent(event); });
  answered_ =
      events.listen<EvtHttpCB>(kBeforeAllViews, [this](const EvtHttpCB& event) { onAnswered(event); });
}

void ReplyListener::onSent(const EvtHttpSend& event) {
  if (event._show == Request::Silent) return;
  // Counted before the scene is looked at, so the count matches the replies even when no box can
  // be added.
  ++mNetNum;
  engine::Node* scene = app_.stage().runningScene();
  if (!scene || scene->childByTag(NetLodingBox::kTag)) return;
  scene->addChild(View::create<NetLodingBox>({app_}), NetLodingBox::kZ, NetLodingBox::kTag);
}

void ReplyListener::onAnswered(const EvtHttpCB& event) {
  const auto reply = event.as<protocol::ServerReply>();
  if (event._show == Request::Shown) {
    // With two requests out, the first reply leaves 1 and the box stays; the second leaves 0 and
    // removes it. The floor of 0 covers replies to requests sent before this listener began to
    // count.
    mNetNum = std::max(mNetNum - 1, 0);
    if (engine::Node* scene = app_.stage().runningScene()) {
      if (mNetNum == 0) scene->removeChildByTag(NetLodingBox::kTag);
      showOutcome(reply, *scene);
    }
  }
  // A reply without a stamp, or none at all, leaves the last known time standing.
  if (reply && reply->stamp) app_.netData().mSeverTime = *reply->stamp;
}

void ReplyListener::showOutcome(const std::optional<protocol::ServerReply>& reply, engine::Node& scene) {
  if (!reply) return showTip("network error!", scene);
  // The screens that ask to enter a room answer its two refusals themselves.
  if (reply->ok() || reply->flag == Flag::CannotPayEntry || reply->flag == Flag::LevelTooLow) return;

  const std::string message = isDiskFull(reply) ? diskFullText(*reply) : reply->msg.value_or("");
  if (reply->flag != Flag::SignedOut || !app_.runningView()) return showTip(message, scene);

  // Held, or the screen that hears this reply next could replace the login screen and lose the tip.
  auto& loginScene = dynamic_cast<login::LoginScene&>(app_.runAndHold(screen::kLogin));
  loginScene.setAuto(false);
  // The tip goes to the login screen's parent, because `scene` was the running one before the
  // change.
  showTip(message, *loginScene.parent());
}

void ReplyListener::showTip(const std::string& text, engine::Node& scene) {
  scene.addChild(View::create<TipsBox>({app_}), TipsBox::kZ).setTips(text);
}

}  // namespace app
