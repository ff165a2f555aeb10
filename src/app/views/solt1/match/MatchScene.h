// The slot tournament's screen. It holds the menu and the room's poll; its collaborators play the match.
#pragma once

#include "app/views/View.h"
#include "app/views/solt1/match/MatchRound.h"

namespace app::solt1 {

class MatchScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.MatchScene";

  explicit MatchScene(const Origin& origin);

  void onBoxEvent(const BoxEvent& event) override;
  const MatchRound& round() const { return round_; }

private:
  void onCreate() override;
  void bindButtons();
  void bindMenu();
  void showSoundSwitch();
  void initNet();
  void poll();

  NetData& room_;
  Stake stake_{*this, room_.mGameBase, room_.mGameInfo.betRate, [this] { poll(); }};
  MatchPanels panels_{*this};
  MatchRound round_{*this, stake_, panels_};
};

}  // namespace app::solt1
