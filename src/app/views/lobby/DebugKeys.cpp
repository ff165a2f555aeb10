/*
 * Turns a key press into a call on the lobby, one of its boxes or its network data. Each case
 * stands alone and keeps no state, and keys without a case do nothing. The orders go out through
 * the lobby's own NetData, so their replies reach the same handlers as in normal play.
 */
#include "app/views/lobby/DebugKeys.h"

#include "app/MyApp.h"
#include "app/views/daily/PushAdvice.h"
#include "app/views/lobby/MainScene.h"
#include "app/views/profile/UnLock.h"
#include "app/views/shop/VIPLevelUp.h"
#include "app/views/social/FaceBook.h"
#include "engine/core/Log.h"

namespace app::lobby {

void onDebugKey(MainScene& lobby, engine::Key key) {
  using engine::Key;
  NetData& net = lobby.netData();
  switch (key) {
    case Key::K: lobby.minReward(); break;
    case Key::V: lobby.playerStrip().flipAvatar(); break;
    case Key::B:
      lobby.playSound("VIPLVup.mp3");
      lobby.open<VIPLevelUp>();
      break;
    case Key::Z: lobby.open<UnLock>(); break;
    case Key::I: lobby.open<PushAdvice>(); break;
    case Key::Q: lobby.open<FaceBook>(); break;
    case Key::W: net.sendgetZlib(); break;
    case Key::F: sendBing(net); break;
    case Key::D: lobby.socialLink().takeUID(net.uidTest); break;
    case Key::Y: net.sendfacebookInvite("22222,33333,44444"); break;
    case Key::H:
      // The first figure is the one that Doors::greet() compares with 1 before it gives advice.
      // The times are printed in whole seconds.
      engine::log("lobby {} of this run lists {} games", net.mGiftsNum, net.mPlaysRecommend.size());
      engine::log("free chips in {:.0f} s, offer for {:.0f} s", net.mMinRewardTime, net.mPushTime);
      break;
    default: break;
  }
}

}  // namespace app::lobby
