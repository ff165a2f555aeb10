// The roulette tournament: the same round without sound or profiles, played against a clock and for a number
// of rounds. Only the end of a round can end the match.
#pragma once

#include "app/views/roulette/room/RoomScene.h"

namespace app::roulette {

class MatchScene final : public RoomScene {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.MatchScene";

  explicit MatchScene(const Origin& origin);

private:
  void onCreate() override;
  void mUpdateFunc(double seconds) override;
  void poll() override;
  void updateView() override;
  void endRound() override;

  void countDownMatch(double seconds);
  void playOn(const protocol::JointGame::Reply& reply);

  bool mStop = false;  ///< A box that ends the match is open.
  /// The clock is in whole milliseconds, and frames are not.
  double unspentMilliseconds_ = 0;
};

}  // namespace app::roulette
