#include "app/views/lobby/DebugKeys.h"

#include "app/MyApp.h"
#include "app/views/lobby/MainScene.h"
#include "engine/core/Log.h"

namespace app::lobby {

void onDebugKey(MainScene& lobby, engine::Key key) {
  using engine::Key;
  NetData& net = lobby.netData();
  switch (key) {
    case Key::K: return lobby.minReward();
    case Key::V: return lobby.playerStrip().flipAvatar();
    case Key::W: return net.sendgetZlib();
    case Key::F: return sendBing(net);
    case Key::D: return lobby.socialLink().takeUID(net.uidTest);
    case Key::H:
      engine::log("lobby {} of this run lists {} games", net.mGiftsNum, net.mPlaysRecommend.size());
      return engine::log("free chips in {:.0f} s, offer for {:.0f} s", net.mMinRewardTime, net.mPushTime);
    case Key::Y: return net.sendfacebookInvite("22222,33333,44444");
    default: return;
  }
}

}  // namespace app::lobby
