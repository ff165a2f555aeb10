/*
 * Keeps one info box on each seat plate and refills it from the room's seats. An award takes its
 * own path: noteAward holds back the seat list that carries it, and showAward deals and animates
 * that list when the win amount appears.
 */
#include "app/views/solt1/round/SeatColumn.h"

#include <utility>

#include "app/MyApp.h"
#include "app/views/solt1/InfoBox.h"
#include "app/views/solt1/round/ThemeExtras.h"
#include "app/views/solt1/seats/OtherInfoBox.h"
#include "engine/Nodes.h"

namespace app::solt1 {

using protocol::slots::BonusType;
using protocol::slots::SlotSeat;

namespace {

// Cards count from 0 and nodes from 1, so card 0 is "seatUser1".
engine::Sprite& plate(View& screen, std::size_t card) {
  return screen.sprite("seatUser" + std::to_string(card + 1));
}

}  // namespace

SeatColumn::SeatColumn(View& screen, ThemeExtras& extras)
    : screen_(screen), room_(screen.getApp().shared<NetData>()), extras_(extras) {
  for (std::size_t card = 0; card < kSeatCards; ++card)
    mOtherInfoBox[card] = &plate(screen, card).addChild(screen.createOwned<OtherInfoBox>());
}

void SeatColumn::refresh() {
  const auto seats = room_.seatsOnCards();
  for (std::size_t card = 0; card < kSeatCards; ++card) {
    fill(card, seats[card]);
    if (seats[card]) celebrate(*mOtherInfoBox[card], *seats[card]);
  }
}

void SeatColumn::noteAward(const NetData::Seats& seats) {
  // A list without a share leaves the kept one in place, so a poll that arrives before the win
  // display does not lose the award. A newer list with a share replaces it.
  if (sharesAward(seats)) mRoomInfo = seats;
}

void SeatColumn::showAward() {
  // The kept list is emptied as it is dealt, so each award is shown once.
  if (!mRoomInfo) return;
  // The list may be older than the last spin, so the player's own chips are not taken from it.
  room_.dealCards(*std::exchange(mRoomInfo, std::nullopt));
  const auto seats = room_.seatsOnCards();
  for (std::size_t card = 0; card < kSeatCards; ++card) {
    fill(card, seats[card]);
    if (seats[card] && seats[card]->scatterRoomed > 0) mOtherInfoBox[card]->showAni();
  }
}

void SeatColumn::fill(std::size_t card, const SlotSeat* seat) {
  OtherInfoBox& box = *mOtherInfoBox[card];
  box.setVisible(seat != nullptr);
  if (!seat) return plate(screen_, card).setPicture("item_solt_1017.png");
  box.showPlayer(seat->user);
  // The player is copied into the handler, because the seat pointer may not outlive the next deal.
  box.onClick("seatIcon", [this, player = seat->user] {
    screen_.playSound("common_button.mp3");
    InfoBox::openFor(screen_, player);
  });
}

// A seat with both a share and a bonus celebrates twice.
void SeatColumn::celebrate(OtherInfoBox& card, const SlotSeat& seat) {
  if (seat.scatterRoomed > 0) {
    card.showAnimations(seat.bonusesType, extras_.theme());
    // The amount announced is the room's, not this seat's share.
    if (seat.bonusesType == BonusType::Scatter) extras_.announceScatter(seat.user.name, room_.mScatterRoomed);
  }
  if (seat.bonusesType > BonusType::None) card.showAnimations(seat.bonusesType, extras_.theme());
}

// Cabinet also uses this to rank a poll's reply as one that moved chips. An empty list gives
// false.
bool sharesAward(const NetData::Seats& seats) {
  return std::ranges::any_of(seats, [](const SlotSeat& seat) { return seat.scatterRoomed > 0; });
}

}  // namespace app::solt1
