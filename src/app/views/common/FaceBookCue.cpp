/*
 * Confirming hands the shown state back to the opener, while declining signs out of the social
 * network before closing.
 */
#include "app/views/common/FaceBookCue.h"

#include "app/views/common/HostAnswers.h"

namespace app {

void FaceBookCue::onCreate() {
  for (const auto* name : {"okBtn1", "okBtn2"}) onButton(name, [this] { close({kConfirmed, mState}); });
  for (const auto* name : {"escBtn1", "escBtn2"}) onClick(name, [this] { decline(); });
}

void FaceBookCue::showState(int state) {
  // Kept because the confirming buttons close with it; state 2 shows the node cue2.
  mState = state;
  node("cue" + std::to_string(state)).show();
}

void FaceBookCue::decline() {
  signOutOfSocialNetwork(getApp());
  close();
}

}  // namespace app
