#include "app/views/common/KickBox.h"

#include "app/views/NetData.h"
#include "app/views/common/HostAnswers.h"

namespace app {

void KickBox::onCreate() {
  netData().mKick = Kick::None;
  onButton("mainLobbyBtn", [this] { close({kClosed}); });
  onButton("rejoinBtn", [this] { rejoinRoom(); });
  bindBackKey(getApp());
}

// The owner hears the reply; the dialog stays for another choice if it is a refusal.
void KickBox::rejoinRoom() {
  netData().sendJointGame(netData().mGameID, protocol::PlayKind::Slots);
}

}  // namespace app
