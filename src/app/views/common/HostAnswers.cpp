/*
 * Ties entries of the host to handlers that end the application, fill NetData or send an order,
 * and clears a social sign-in again.
 */
#include "app/views/common/HostAnswers.h"

#include "app/MyApp.h"
#include "protocol/Social.h"

namespace app {

void bindBackKey(MyApp& app) {
  app.host().bind(entry::kBack, [&app](const std::string&) { app.end(); });
}

void bindSocialAccount(MyApp& app) {
  NetData& net = app.netData();
  // These handlers hold NetData by reference, so it must outlive the bindings.
  app.host().bind(entry::kSocialId, [&net](const std::string& id) { net.mUID = id; });
  // Without this, friends reported again would be added to the earlier list.
  app.host().bind(entry::kFriendsFollow, [&net](const std::string&) { net.mfacebookFriends.clear(); });
  app.host().bind(entry::kFriend, [&net](const std::string& json) {
    // Text that does not parse is dropped.
    if (const auto person = protocol::fromJsonText<protocol::SocialFriend>(json))
      net.mfacebookFriends.push_back(*person);
  });
}

void bindShareReward(MyApp& app) {
  app.host().bind(entry::kShared, [&app](const std::string&) {
    app.audio().playEffect("res/gres/audio/cm.mp3");
    app.netData().sendgetFacebookInfo(protocol::SocialReward::Share);
  });
}

void signOutOfSocialNetwork(MyApp& app) {
  app.host().CancelFacebook();
  app.netData().mUID.clear();
  // The stored record holds the id too, so it is cleared there as well.
  if (auto record = app.config().readRes<LoginRecord>()) {
    record->uid = "";
    app.config().saveRes(*record);
  }
}

}  // namespace app
