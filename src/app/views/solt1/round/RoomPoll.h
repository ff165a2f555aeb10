// Keeps the slot screen in step with its room: the seats and pools, the special offer and the kick.
#pragma once

#include "app/views/solt1/round/RoundOutcome.h"

namespace app::solt1 {

class RoomPoll {
public:
  /// No request goes out during a card game.
  RoomPoll(Cabinet& cabinet, const SpinRound& round, const RoundOutcome& outcome);
  RoomPoll(const RoomPoll&) = delete;
  RoomPoll& operator=(const RoomPoll&) = delete;

private:
  void onPoll(const protocol::slots::GetBetRateInfo::Reply& reply);
  void onInfo(const std::optional<protocol::slots::GetInfo::Reply>& reply);
  void onKick(protocol::slots::Kick kick);
  void countDownOffer(double seconds);

  Cabinet& cabinet_;
  View& screen_;
  const SpinRound& round_;
};

}  // namespace app::solt1
