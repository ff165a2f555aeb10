// The free-play roulette room: the round, with sound, the players' profiles, the offer and the videos.
#pragma once

#include "app/views/roulette/room/RoomScene.h"

namespace app::roulette {

class MainScene final : public RoomScene {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.MainScene";

  explicit MainScene(const Origin& origin);

private:
  void onCreate() override;
  void mUpdateFunc(double seconds) override;
  void onRoomInfo(const protocol::roulette::GetRouletteInfo::Reply& reply) override;
  void showOwnWin(Amount win) override;
  void endRound() override;

  void initProfiles();
  void pulseReadyButton();
  void updateSound();
};

}  // namespace app::roulette
