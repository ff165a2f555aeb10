/*
 * Carries a social sign-in from the host to the server and applies the answer. The host's id is
 * stored in mUID, and its name then sends the link request, so the id has to arrive before the
 * name. A non-empty mUID is what counts as linked; earlierUID_ lets onBing put the former value
 * back when the server refuses.
 */
#include "app/views/lobby/SocialLink.h"

#include <utility>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/Screens.h"
#include "app/views/common/FaceBookCue.h"
#include "app/views/common/HostAnswers.h"
#include "engine/Nodes.h"

namespace app::lobby {

using protocol::BindState;
using protocol::Bing;

void sendBing(NetData& net) {
  net.sendBing(net.mIMEI, net.mAccount, net.mPassword, net.mUID, net.mName);
}

SocialLink::SocialLink(View& screen) : screen_(screen) {
  bindHostEntryPoints();
  showAward();
  screen.onClick("facebook", [this] { screen_.host().LoginFaceBooK(); });
  screen.onOutcome<Bing>([this](const auto& reply) { onBing(reply); });
}

void SocialLink::bindHostEntryPoints() {
  MyApp& app = screen_.getApp();
  NetData& net = app.netData();
  bindSocialAccount(app);
  // The host may answer when this lobby is long gone.
  app.host().bind(entry::kSocialId, [this, &net, lobby = engine::Handle(screen_)](const std::string& id) {
    // While the lobby lives, the former id is kept so that a refusal can be undone. Afterwards the
    // members must not be touched, and only NetData takes the new id.
    if (lobby) return takeUID(id);
    net.mUID = id;
  });
  app.host().bind(entry::kSocialName, [&net](const std::string& name) {
    net.mName = name;
    sendBing(net);
  });
  app.host().bind(entry::kInvited, [&net](const std::string& ids) { net.sendfacebookInvite(ids); });
}

void SocialLink::showAward() {
  const Amount award = screen_.netData().mbingAward;
  if (award == 0) return screen_.node("fbconnect").show();
  engine::Label& label = screen_.label("fbbingAwardNum");
  label.setText("$" + ex::getMoneyStr1(award));
  label.show();
}

bool SocialLink::isLinked() const {
  return !screen_.netData().mUID.empty();
}

void SocialLink::show() {
  screen_.node("facebook").setVisible(!isLinked());
  screen_.sprite("facebookimg").setPicture(isLinked() ? "item_seting1005.png" : "item_seting1006.png");
}

void SocialLink::takeUID(const std::string& uid) {
  std::string before = std::exchange(screen_.netData().mUID, uid);
  // Only the first id of a pending link saves the former one: if mUID goes from X to A and then to
  // B before the answer, a refusal goes back to X, not to A.
  if (!earlierUID_) earlierUID_ = std::move(before);
}

void SocialLink::onBing(const std::optional<Bing::Reply>& reply) {
  NetData& net = screen_.netData();
  // Cleared on good and bad answers alike, so that the next attempt saves its own former id.
  const auto earlier = std::exchange(earlierUID_, std::nullopt);
  if (!reply || !reply->ok()) {
    if (earlier) net.mUID = *earlier;
    return;
  }
  named_ = {reply->account, reply->password, reply->uid};
  net.mbingAward = 0;
  // A fresh link is saved at once. For an account linked elsewhere the record waits in named_
  // until the player confirms and switchAccount saves it.
  if (reply->state == BindState::Linked) screen_.config().saveRes(named_);
  if (reply->state == BindState::LinkedElsewhere)
    screen_.open<FaceBookCue>().showState(static_cast<int>(reply->state));
}

void SocialLink::switchAccount() {
  // Saved before the login screen runs, because the sign-in there reads its account from this
  // record.
  screen_.config().saveRes(named_);
  screen_.netData().sendconver(named_.account, named_.password, named_.uid.value_or(""));
  screen_.getApp().run(screen::kLogin);
}

}  // namespace app::lobby
