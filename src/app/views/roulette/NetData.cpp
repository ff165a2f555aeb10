/*
 * Splits each room info into the player's own fields and the map of the other seats, and turns
 * calls into orders for the room. Every order except sendJointGame goes through toRoom, which
 * posts it to the room's URL with the signature held by the lobby's NetData.
 */
#include "app/views/roulette/NetData.h"

#include "app/MyApp.h"

namespace app::roulette {

namespace order = protocol::roulette;

void NetData::takeInfo(const protocol::RouletteRoomInfo& info) {
  mGameInfo = info;
  dealSeatsInfo(info.seats);
}

void NetData::dealSeatsInfo(const std::vector<protocol::RouletteSeat>& seats) {
  // Each place first gets an empty entry, so a seat that the new list leaves out counts as free
  // and does not keep its former occupant.
  for (int no = 1; no <= protocol::kRouletteSeatCount; ++no) mSeats[no].reset();
  for (const protocol::RouletteSeat& seat : seats) {
    if (!isSeatNo(seat.no)) continue;
    if (seat.user.id == app_.user().id) {
      takeOwnSeat(seat);
    } else {
      mSeats[seat.no] = seat;
    }
  }
}

void NetData::takeOwnSeat(const protocol::RouletteSeat& seat) {
  app_.user().copy(seat.user);
  // The reset in dealSeatsInfo made an entry for this number too. Erasing it keeps mSeats to the
  // other places: with the player at seat 3, there is no key 3.
  mSeats.erase(seat.no);
  mBetState = seat.state;
  mSeatNo = seat.no;
  // Info without a match rank leaves the last known rank standing.
  mRankNum = seat.matchRank.value_or(mRankNum);
}

protocol::RoomRequest NetData::signature() const {
  return app_.netData().roomSignature();
}

template <class Order>
void NetData::toRoom(const typename Order::Request& body, Request show) {
  app_.http().send<Order>(app_.netData().mRoomUrl, body, show);
}

void NetData::sendGetInfo() {
  toRoom<order::GetInfo>(signature(), Request::Shown);
}

void NetData::sendBet(std::vector<protocol::RouletteBet> bets, int rounds, int no) {
  if (bets.size() > kMostBets) return;
  toRoom<order::Bet>({{signature(), rounds}, std::move(bets), no}, Request::Silent);
}

void NetData::sendChangeState(protocol::RouletteSeatState state, std::optional<int> no) {
  toRoom<order::ChangeState>({{signature(), no}, state}, Request::Shown);
}

void NetData::sendGetResult(int rounds) {
  toRoom<order::GetResult>({signature(), rounds}, Request::Silent);
}

void NetData::sendGetBetInfo(int rounds) {
  toRoom<order::GetBetInfo>({signature(), rounds}, Request::Silent);
}

void NetData::sendGetRank(std::optional<int> no) {
  toRoom<order::GetRank>({signature(), no}, Request::Shown);
}

void NetData::sendGetRankReawrd(std::optional<int> no) {
  toRoom<order::GetRankReawrd>({signature(), no}, Request::Shown);
}

void NetData::sendExitGame() {
  toRoom<order::ExitGame>(signature(), Request::Shown);
}

void NetData::sendGetRouletteInfo() {
  toRoom<order::GetRouletteInfo>(signature(), Request::Silent);
}

void NetData::sendJointGame() {
  app::NetData& net = app_.netData();
  net.sendJointGame(net.mGameID, net.mPlayID);
}

}  // namespace app::roulette
