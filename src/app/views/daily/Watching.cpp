/*
 * Runs the rewarded video from the button to the credited reward. The host tells whether a video
 * is ready and when one has been watched, and the server's reply to collect() brings the reward.
 * Whether a video is ready is kept in netData().mWatching, where TaskInfo reads it too. The widget
 * reports kClosed without closing, so the same widget serves the next video.
 */
#include "app/views/daily/Watching.h"

#include "app/views/common/Usage.h"
#include "engine/Nodes.h"
#include "protocol/Daily.h"

namespace app {
namespace {

// One full turn in 6 seconds, or 60 degrees a second.
constexpr double kGlowTurnSeconds = 6;

}  // namespace

void Watching::onCreate() {
  // On a phone the button waits for the host's next word, whatever it has said before.
  showButton(!host().isPhone());
  node("guang").runAction(cca::loop(cca::rotateBy(kGlowTurnSeconds, 360)));

  onButton("watchingBtn", [this] { watchingAccetp(); });
  onButton("watchingGiftsBtn", [this] { node("watchingLayout").hide(); });
  onButton("watchingAccetpBtn", [this] { watchingAccetpOnclik(); });
  onButton("watchCollect", [this] { collect(); });
  for (const char* name : {"watchingNum", "watchingNum2"})
    label(name).setText(std::to_string(netData().mWatchingprice));

  // Asked each frame, since nothing here is told when a box or menu opens or closes. It switches
  // door, while showButton() switches the button and its glow, so neither condition overwrites the
  // other.
  everyFrame([this](double) { node("door").setVisible(!isCovered()); });

  initAndroidCallFun();
  initNet();
}

void Watching::initAndroidCallFun() {
  MyApp& app = getApp();
  // The host's callbacks may come after the widget has gone, so they hold a handle that is tested
  // before use, and the app instead of this. The state in mWatching is thus kept up to date even
  // without a widget.
  const engine::Handle<Watching> widget = *this;
  const auto announce = [&app, widget](bool ready) {
    app.netData().mWatching = ready;
    if (widget) widget->showButton(ready);
  };
  host().bind(entry::kVideoAvailable, [announce](const std::string&) { announce(true); });
  host().bind(entry::kVideoUnavailable, [announce](const std::string&) { announce(false); });
  host().bind(entry::kVideoWatched, [&app, widget](const std::string&) {
    countUse(app, "Video");
    if (widget) widget->turnTo(Face::Collect);
  });
}

void Watching::initNet() {
  onReply<protocol::Watching>([this](const auto& reply) {
    user().copy(reply.user);
    playSound("cm.mp3");
    report({kClosed});
  });
}

void Watching::makeWayWhile(std::function<bool()> menuIsOpen) {
  menuIsOpen_ = std::move(menuIsOpen);
}

// The widget lies above the boxes of its screen, which are meant to cover everything beneath them.
bool Watching::isCovered() const {
  const mvc::ViewBase* screen = getOwner();
  // A screen without menus need not call makeWayWhile(), and calling an empty std::function would
  // throw, hence the test before the call.
  return (screen && screen->topBox()) || (menuIsOpen_ && menuIsOpen_());
}

void Watching::watchingAccetp() {
  node("watchingLayout").show();
  turnTo(Face::Offer);
}

// Only a phone has a video to show.
void Watching::watchingAccetpOnclik() {
  node("watchingLayout").show();
  // On a phone the panel stays on the offer until the host reports kVideoWatched; elsewhere the
  // reward is offered straight away.
  if (host().isPhone()) return host().showRewarde();
  turnTo(Face::Collect);
}

void Watching::collect() {
  netData().sendWatching();
  node("watchingLayout").hide();
}

void Watching::showButton(bool shown) {
  for (const char* name : {"watchingBtn", "guang"}) node(name).setVisible(shown);
}

void Watching::turnTo(Face face) {
  node("tipswa").setVisible(face == Face::Offer);
  node("tipswa1").setVisible(face == Face::Collect);
}

}  // namespace app
