#include "app/views/Rooms.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/Catalog.h"
#include "app/views/common/TipsBox.h"
#include "app/views/solt1/SlotTheme.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using protocol::PlayKind;

// A slot game needs its theme, and its reel frame unless it is a tournament. Any game with a picture of its
// own that is not a slot machine may be a roulette table: they differ only in their stakes.
bool canOpen(MyApp& app, int gameId, PlayKind kind) {
  const bool slots = solt1::slotTheme(app.config(), gameId) != nullptr;
  switch (kind) {
    case PlayKind::Slots:
      return slots && (app.netData().isTournament(gameId) ||
                       app.stage().assets().hasLayout(solt1::reelFrameLayout(gameId)));
    case PlayKind::Roulette: return !slots && app.config().getDataFromID<GameInfoRow>(gameId) != nullptr;
    case PlayKind::None: break;
  }
  return true;
}

}  // namespace

void enterRoom(View& screen, const protocol::JointGame::Reply& reply, PlayKind kind) {
  MyApp& app = screen.getApp();
  if (!canOpen(app, reply.gameID, kind)) {
    engine::log("The server offered a seat at game {}, which this version cannot open as {}", reply.gameID,
                kind == PlayKind::Slots ? "a slot machine" : "a roulette table");
    return screen.open<TipsBox>(TipsBox::kZ).setTips(kNeedsNewerVersion);
  }

  NetData& net = app.netData();
  net.setRoom(reply);
  net.mPlayID = kind;
  if (kind == PlayKind::Slots) app.run(screen::kSlotLoading);
  if (kind == PlayKind::Roulette) app.run(screen::kRouletteLoading);
}

}  // namespace app
