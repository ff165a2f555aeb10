// What the client knows of the slot room that the player is in, and the senders of the room's orders. It
// lasts for the whole run: `getApp().shared<solt1::NetData>()`.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "protocol/Slots.h"

namespace app {
class MyApp;
enum class Request : bool;
}  // namespace app

namespace app::solt1 {

/// The folder of every sound of the slot rooms.
inline constexpr std::string_view kAudioPath = "res/gres/solt1/audio/";

inline constexpr std::size_t kSeatCards = 4;

/// The other players' places by seat number. A free place is empty, and the player's own has no entry.
using Places = std::map<int, std::optional<protocol::slots::SlotSeat>>;

/// How far the hunt for the scatter jackpot has come; 0 for a hunt without a goal.
double huntPercent(const protocol::slots::SlotOtherInfo& hunt);

class NetData {
public:
  using Seats = std::vector<protocol::slots::SlotSeat>;

  explicit NetData(MyApp& app) : app_(app) {}

  void sendGetInfo();
  void sendBet(int betRate, int lines);
  void sendGetBetRateInfo(int betRate);
  void sendExitGame();
  void sendGetFlopInfo(protocol::Amount betChips, std::vector<int> flopid, int lv);

  /// Rebuilds the places, and refreshes the player's record from the own seat.
  void dealSeatsInfo(const Seats& seats);
  /// Takes from a seat list only what the seat cards show, and leaves the player's record alone.
  void dealCards(const Seats& seats);
  /// Who sits on each of the four cards, in the order of the seats; null for a free place.
  std::array<const protocol::slots::SlotSeat*, kSeatCards> seatsOnCards() const;

  protocol::slots::SlotRoomInfo mGameInfo;
  protocol::slots::SlotRoomBase mGameBase;
  std::optional<protocol::slots::SlotOtherInfo> otherInfo;
  Places mSeats;
  int mGameID = 0;
  bool mFreeAuto = false;               ///< While the free spins play themselves.
  double mMatchTime = 0;                ///< Milliseconds left of the player's tournament.
  protocol::Amount mScatterRoomed = 0;  ///< The player's share of an award that the room shares.

private:
  template <class Order>
  void send(const typename Order::Request& body, Request show);
  bool isOwn(const protocol::slots::SlotSeat& seat) const;

  MyApp& app_;
};

}  // namespace app::solt1
