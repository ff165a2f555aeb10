// The slot screen, which serves every theme. It holds the controls; its collaborators play the rounds.
#pragma once

#include "app/views/View.h"
#include "app/views/solt1/round/RoomPoll.h"
#include "app/views/solt1/round/RoundOutcome.h"
#include "engine/ports/Input.h"

namespace app::solt1 {

class MainScene final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.MainScene";

  using View::View;

  void onBoxEvent(const BoxEvent& event) override;
  const SpinRound& round() const { return round_; }

private:
  void onCreate() override;
  void addVideoDoor();
  void bindRateButtons();
  void bindMenu();
  void bindDoors();
  void startMusic();

  bool isSpinning() const;
  void chooseHighestRate();
  void updateSound();
  void leaveRoom();
  void onDebugKey(engine::Key key);

  // The order of these members matters: each one is built from members declared above it, and they
  // are destroyed in reverse.
  Cabinet cabinet_{*this};
  // The callback uses `outcome_`, which is built after `round_`, so no result may be delivered
  // until the whole scene has been constructed.
  SpinRound round_{cabinet_, [this](const SpinResult& result) { outcome_.show(result); }};
  RoundOutcome outcome_{cabinet_, round_};
  RoomPoll poll_{cabinet_, round_, outcome_};
};

}  // namespace app::solt1
