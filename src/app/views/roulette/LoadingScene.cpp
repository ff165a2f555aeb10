/*
 * Stops the music, requests the room's state and stores the reply in the shared NetData before the
 * next screen runs. A missing or refused reply leads back to the lobby.
 */
#include "app/views/roulette/LoadingScene.h"

#include "app/MyApp.h"
#include "app/views/Screens.h"
#include "app/views/roulette/NetData.h"

namespace app::roulette {

using protocol::roulette::GetInfo;

void LoadingScene::onCreate() {
  audio().stopMusic(/*release=*/true);
  onOutcome<GetInfo>([this](const auto& reply) {
    if (reply && reply->ok()) return enterRoom(*reply);
    getApp().run(screen::kLobby);
  });
  after(0, [this] { getApp().shared<NetData>().sendGetInfo(); });
}

void LoadingScene::enterRoom(const GetInfo::Reply& reply) {
  auto& room = getApp().shared<NetData>();
  room.mGameBase = reply.base;
  room.takeInfo(reply.info);

  // The lobby's current game id decides, not the reply.
  getApp().run(netData().isTournament(netData().mGameID) ? screen::kRouletteMatch : screen::kRoulette);
}

}  // namespace app::roulette
