// The cards of the other players in the room, with their celebrations and the award that a room shares.
#pragma once

#include <array>
#include <optional>

#include "app/views/View.h"
#include "app/views/solt1/NetData.h"

namespace app::solt1 {

class OtherInfoBox;
class ThemeExtras;

class SeatColumn {
public:
  SeatColumn(View& screen, ThemeExtras& extras);

  /// Celebrations follow the seats' records, so each refresh plays them again until a reply takes them away.
  void refresh();

  /// Keeps a seat list in which anybody has a share of an award.
  void noteAward(const NetData::Seats& seats);
  bool hasAward() const { return mRoomInfo.has_value(); }
  /// Puts the kept list back on the cards, and lets those with a share sparkle.
  void showAward();

private:
  void fill(std::size_t card, const protocol::slots::SlotSeat* seat);
  void celebrate(OtherInfoBox& card, const protocol::slots::SlotSeat& seat);

  View& screen_;
  NetData& room_;
  ThemeExtras& extras_;
  std::array<OtherInfoBox*, kSeatCards> mOtherInfoBox{};
  std::optional<NetData::Seats> mRoomInfo;  ///< The seats of the award that waits to be shown.
};

bool sharesAward(const NetData::Seats& seats);

}  // namespace app::solt1
