// The lobby: the game tiles between the player's strip and the doors to every feature, kept fresh by a poll.
#pragma once

#include "app/views/View.h"
#include "app/views/lobby/Doors.h"
#include "app/views/lobby/FreeChipStrip.h"
#include "app/views/lobby/GamePages.h"
#include "app/views/lobby/PlayerStrip.h"
#include "app/views/lobby/SettingsMenu.h"
#include "app/views/lobby/SocialLink.h"
#include "protocol/Lobby.h"

namespace app::lobby {

class MainScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.MainScene";

  using View::View;

  void onBoxEvent(const BoxEvent& event) override;
  /// Celebrates free chips that the player has been given.
  void minReward();

  PlayerStrip& playerStrip() { return playerStrip_; }
  SocialLink& socialLink() { return socialLink_; }

private:
  void onCreate() override;
  void initNet();
  void startPolling();
  void updateStrips(double seconds);
  void updateView();

  void onLobbyInfo(const protocol::GetLobbyInfo::Reply& reply);
  void onMinReward(const protocol::GetMinReward::Reply& reply);
  void onGameInfo(const protocol::GetGameInfo::Reply& reply);

  PlayerStrip playerStrip_{*this};
  FreeChipStrip freeChips_{*this};
  GamePages pages_{*this};
  SocialLink socialLink_{*this};
  SettingsMenu menu_{*this, socialLink_};
  Doors doors_{*this};
};

}  // namespace app::lobby
