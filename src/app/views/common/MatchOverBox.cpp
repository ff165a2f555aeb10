/*
 * Sends the exit order handed in by the room, then runs the lobby.
 */
#include "app/views/common/MatchOverBox.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"

namespace app {

void MatchOverBox::onCreate() {
  onClick("returnBtn", [this] {
    sendExitGame_();
    getApp().run(screen::kLobby);
  });
}

}  // namespace app
