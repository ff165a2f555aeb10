#include "app/views/social/FaceBookInvite.h"

#include "app/host/HostBridge.h"

namespace app {

void FaceBookInvite::onCreate() {
  onButton("inviteBtn", [this] { invite(); });
  onButton("laterBtn", [this] { close(); });
}

// Who was invited is told to the lobby, later.
void FaceBookInvite::invite() {
  host().facebookInvite();
  close();
}

}  // namespace app
