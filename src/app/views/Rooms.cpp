#include "app/views/Rooms.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/TipsBox.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/core/Log.h"

namespace app {

using protocol::PlayKind;

void enterRoom(View& screen, const protocol::JointGame::Reply& reply, PlayKind kind) {
  MyApp& app = screen.getApp();
  if (kind == PlayKind::Slots && !solt1::slotTheme(app.config(), reply.gameID)) {
    engine::log("The server offered a seat at game {}, for which this version has no slot machine",
                reply.gameID);
    return screen.open<TipsBox>(TipsBox::kZ).setTips(kNeedsNewerVersion);
  }

  NetData& net = app.netData();
  net.setRoom(reply);
  net.mPlayID = kind;
  if (kind == PlayKind::Slots) app.run(screen::kSlotLoading);
  if (kind == PlayKind::Roulette) app.run(screen::kRouletteLoading);
}

}  // namespace app
