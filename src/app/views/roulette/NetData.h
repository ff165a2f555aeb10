// What the client last learnt of the roulette room that the player sits in, and the senders of its orders.
// Leaving a room clears nothing; the next entry overwrites it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/net/HttpNet.h"
#include "protocol/Roulette.h"

namespace app {
class MyApp;
}

namespace app::roulette {

constexpr bool isSeatNo(int no) {
  return no >= 1 && no <= protocol::kRouletteSeatCount;
}

class NetData {
public:
  /// A longer list of bets is not sent.
  static constexpr std::size_t kMostBets = 20;

  explicit NetData(MyApp& app) : app_(app) {}

  /// Takes a room's info, and deals its seats.
  void takeInfo(const protocol::RouletteRoomInfo& info);
  /// The player's own seat goes to `User` and the fields below, and all others to mSeats.
  void dealSeatsInfo(const std::vector<protocol::RouletteSeat>& seats);

  void sendGetInfo();
  void sendBet(std::vector<protocol::RouletteBet> bets, int rounds, int no);
  void sendChangeState(protocol::RouletteSeatState state, std::optional<int> no = {});
  void sendGetResult(int rounds);
  void sendGetBetInfo(int rounds);
  void sendGetRank(std::optional<int> no);
  void sendGetRankReawrd(std::optional<int> no = {});
  void sendExitGame();
  void sendGetRouletteInfo();
  /// Asks the lobby server for a seat at the same game again.
  void sendJointGame();

  protocol::RouletteRoomInfo mGameInfo;
  protocol::RouletteRoomBase mGameBase;
  /// Every place but the player's own, taken or free, by seat number.
  std::map<int, std::optional<protocol::RouletteSeat>> mSeats;
  int mSeatNo = 1;
  protocol::RouletteSeatState mBetState = protocol::RouletteSeatState::Ready;
  int mRankNum = 1;

private:
  void takeOwnSeat(const protocol::RouletteSeat& seat);
  protocol::RoomRequest signature() const;
  template <class Order>
  void toRoom(const typename Order::Request& body, Request show);

  MyApp& app_;
};

}  // namespace app::roulette
