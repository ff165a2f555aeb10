/*
 * Signing out goes through the shared signOutOfSocialNetwork before the box closes; the two other
 * buttons only close it.
 */
#include "app/views/common/FaceBookLogOut.h"

#include "app/views/common/HostAnswers.h"

namespace app {

void FaceBookLogOut::onCreate() {
  onButton("logoutBtn", [this] { signOut(); });
  onButton("cancelBtn", [this] { close(); });
  onButton("closeBtn", [this] { close(); });
}

void FaceBookLogOut::signOut() {
  signOutOfSocialNetwork(getApp());
  close();
}

}  // namespace app
