#include "app/views/solt1/NetData.h"

#include "app/MyApp.h"

namespace app::solt1 {

using namespace protocol::slots;

template <class Order>
void NetData::send(const typename Order::Request& body, Request show) {
  app_.http().send<Order>(app_.netData().mRoomUrl, body, show);
}

void NetData::sendGetInfo() {
  send<GetInfo>(app_.netData().roomSignature(), Request::Shown);
}

void NetData::sendBet(int betRate, int lines) {
  send<Bet>({app_.netData().roomSignature(), betRate, lines}, Request::Silent);
}

void NetData::sendGetBetRateInfo(int betRate) {
  send<GetBetRateInfo>({app_.netData().roomSignature(), betRate}, Request::Silent);
}

void NetData::sendExitGame() {
  send<ExitGame>(app_.netData().roomSignature(), Request::Shown);
}

void NetData::sendGetFlopInfo(protocol::Amount betChips, std::vector<int> flopid, int lv) {
  send<GetFlopInfo>({app_.netData().roomSignature(), betChips, std::move(flopid), mGameID, lv},
                    Request::Silent);
}

void NetData::dealSeatsInfo(const Seats& seats) {
  mGameID = app_.netData().mGameID;
  mSeats = placesOf(seats);
  for (const SlotSeat& seat : seats) {
    if (!isOwn(seat)) continue;
    app_.user().copy(seat.user);
    mMatchTime = static_cast<double>(seat.matchTime.value_or(0));
    mScatterRoomed = seat.scatterRoomed;
  }
}

Places NetData::placesOf(const Seats& seats) const {
  Places places;
  for (int no = 1; no <= kSeats; ++no) places[no] = std::nullopt;
  for (const SlotSeat& seat : seats) {
    if (isOwn(seat)) {
      places.erase(seat.no);
    } else if (seat.no >= 1 && seat.no <= kSeats) {
      places[seat.no] = seat;
    }
  }
  return places;
}

bool NetData::isOwn(const SlotSeat& seat) const {
  return seat.user.id == app_.user().id;
}

}  // namespace app::solt1
