/*
 * Marks the kick as pending, opens the dialog through after(0) if the mark still stands by then,
 * and returns to the entry screen once the dialog reports kClosed.
 */
#include "app/views/lobby/CueScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/KickBox.h"
#include "app/views/lobby/RoomJoining.h"

namespace app::lobby {

void CueScene::onCreate() {
  netData().mKick = Kick::Pending;
  after(0, [this] {
    if (netData().mKick == Kick::Pending) open<KickBox>();
  });
  answerJoins(*this);
}

void CueScene::onBoxEvent(const BoxEvent& event) {
  if (event.name == KickBox::kClosed) getApp().run(screen::kEntry);
}

}  // namespace app::lobby
