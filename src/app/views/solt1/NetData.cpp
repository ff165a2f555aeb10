/*
 * Sends the room's orders and sorts seat lists into places for the seat cards. The senders share
 * `send`, which posts to the room's address and says whether the request is shown. `dealSeatsInfo`
 * has to run before `sendGetFlopInfo`, whose order carries the `mGameID` set there; it leaves the
 * places to `dealCards`, and `seatsOnCards` reads them.
 */
#include "app/views/solt1/NetData.h"

#include "app/MyApp.h"

namespace app::solt1 {

using namespace protocol::slots;

double huntPercent(const SlotOtherInfo& hunt) {
  // 100.0 comes first so that the division isn't done in whole numbers: 1 of 8 gives 12.5.
  return hunt.huntedUpper > 0 ? 100.0 * hunt.huntedCurrent / hunt.huntedUpper : 0;
}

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
  dealCards(seats);
  for (const SlotSeat& seat : seats) {
    if (!isOwn(seat)) continue;
    app_.user().copy(seat.user);
    mMatchTime = static_cast<double>(seat.matchTime.value_or(0));
  }
}

void NetData::dealCards(const Seats& seats) {
  // Freeing the places first makes players who are missing from the new list disappear.
  for (int no = 1; no <= kSeats; ++no) mSeats[no] = std::nullopt;
  for (const SlotSeat& seat : seats) {
    if (isOwn(seat)) {
      mSeats.erase(seat.no);
      mScatterRoomed = seat.scatterRoomed;
    } else if (seat.no >= 1 && seat.no <= kSeats) {
      mSeats[seat.no] = seat;
    }
  }
}

std::array<const SlotSeat*, kSeatCards> NetData::seatsOnCards() const {
  std::array<const SlotSeat*, kSeatCards> cards{};
  auto place = mSeats.begin();
  // Cards fill up in seat order, skipping the player's own seat: if that is seat 2, the first two
  // cards stand for seats 1 and 3. The pointers lead into `mSeats`, so they must not be kept
  // beyond the next deal.
  for (std::size_t card = 0; card < cards.size() && place != mSeats.end(); ++card, ++place) {
    if (place->second) cards[card] = &*place->second;
  }
  return cards;
}

bool NetData::isOwn(const SlotSeat& seat) const {
  return seat.user.id == app_.user().id;
}

}  // namespace app::solt1
