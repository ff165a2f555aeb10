// The four panels of the other seats. They show the room's places in ascending seat number, taken or free.
#pragma once

#include <functional>
#include <string>

#include "app/views/roulette/room/RoomView.h"

namespace app::roulette {

class SeatPanels {
public:
  static constexpr int kCount = 4;
  /// The text under a player's avatar.
  using AmountText = std::string (*)(const protocol::UserInfo&);

  SeatPanels(RoomView& screen, AmountText amountText) : screen_(screen), amountText_(amountText) {}

  /// Hears taps on the panels of taken places, with the player who sat there at the last refresh.
  void onTap(const std::function<void(const protocol::UserInfo&)>& handler);
  void refresh();
  /// On the bars of the seats that are still betting.
  void showTimeLeft(double seconds, double ofSeconds);

  /// The number of the panel that shows a seated player, from 1; also 1 when none does.
  int getIndex(int no) const;
  /// Never while the room's seats lack the player, as one place is then out of sight.
  bool allAreReady() const;

private:
  /// Null for a free place.
  const protocol::RouletteSeat* seatAt(int index) const;
  bool isBetting(int index) const;
  void showSeat(int index, const protocol::RouletteSeat& seat);

  RoomView& screen_;
  AmountText amountText_;
};

}  // namespace app::roulette
