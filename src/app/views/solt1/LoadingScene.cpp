/*
 * Fetches the room's state, stores it in the shared `NetData` and only then starts the slot
 * screen. If the request fails or the reply lacks `info` or `base`, a panel offers another try or
 * the way back to the lobby.
 */
#include "app/views/solt1/LoadingScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/common/DiskFull.h"
#include "app/views/solt1/NetData.h"

namespace app::solt1 {

using protocol::slots::GetInfo;

void LoadingScene::onCreate() {
  audio().stopMusic(/*release=*/true);
  onClick("back", [this] {
    node("poorNetwork").hide();
    getApp().run(screen::kLobby);
  });
  onClick("again", [this] { askRoom(); });
  onOutcome<GetInfo>([this](const auto& reply) { onInfo(reply); });
  after(0, [this] { askRoom(); });
}

void LoadingScene::askRoom() {
  node("poorNetwork").hide();
  getApp().shared<NetData>().sendGetInfo();
}

void LoadingScene::onInfo(const std::optional<GetInfo::Reply>& reply) {
  if (!reply || !reply->ok() || !reply->info || !reply->base) {
    tellWhyInRetryPanel(node("poorNetwork"), isDiskFull(reply));
    return node("poorNetwork").show();
  }

  NetData& room = getApp().shared<NetData>();
  room.mGameInfo = *reply->info;
  room.mGameBase = *reply->base;
  // This also copies the game's id into the room's data, where the help box and `sendGetFlopInfo`
  // read it.
  room.dealSeatsInfo(reply->info->seats);
  room.otherInfo = reply->otherInfo;
  // The last room may have been left in the middle of its free spins.
  room.mFreeAuto = false;
  getApp().run(netData().isTournament(netData().mGameID) ? screen::kSlotMatch : screen::kSlots);
}

}  // namespace app::solt1
