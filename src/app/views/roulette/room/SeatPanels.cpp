/*
 * Fills the seat panels from the room's mSeats, which is read afresh on each call, so nothing here
 * can go stale but the drawn panels. A panel's index is a position in that map, counted from 1,
 * and not a seat number. seatAt does this translation for the other methods, and refresh has to
 * run after the seats change.
 */
#include "app/views/roulette/room/SeatPanels.h"

#include "app/views/common/Catalog.h"
#include "app/views/roulette/table/ChipsItem.h"
#include "engine/Nodes.h"

namespace app::roulette {

void SeatPanels::onTap(const std::function<void(const protocol::UserInfo&)>& handler) {
  for (int index = 1; index <= kCount; ++index) {
    // The seat is looked up at the tap, not when the handler is bound, so a place freed since then
    // is silent.
    screen_.onClick(RoomView::numbered("seatBtn", index), [this, index, handler] {
      if (const protocol::RouletteSeat* seat = seatAt(index)) handler(seat->user);
    });
  }
}

void SeatPanels::refresh() {
  for (int index = 1; index <= kCount; ++index) {
    const protocol::RouletteSeat* seat = seatAt(index);
    screen_.node(RoomView::numbered("seatUser", index)).setVisible(seat != nullptr);
    // A free place keeps its old texts, hidden along with the panel.
    if (seat) showSeat(index, *seat);
  }
}

void SeatPanels::showSeat(int index, const protocol::RouletteSeat& seat) {
  const auto own = [index](std::string_view name) { return RoomView::numbered(name, index); };
  const protocol::UserInfo& user = seat.user;
  screen_.label(own("seatNameTxt")).setText(user.name);
  screen_.label(own("seatLvTxt")).setText(std::to_string(user.lv));
  screen_.sprite(own("seatFlags")).setPicture(catalog::flag(screen_.getApp(), user.flags.value_or("")));
  screen_.sprite(own("seatHeadIcon")).setPicture(catalog::seatAvatar(screen_.getApp(), user.pic));
  screen_.sprite(own("seatChipsIcon")).setPicture(chipPicture(seat.no));
  screen_.label(own("seatChipsNum")).setText(amountText_(user));
  screen_.node(own("seatBarBack")).setVisible(isBetting(index));
}

void SeatPanels::showTimeLeft(double seconds, double ofSeconds) {
  for (int index = 1; index <= kCount; ++index) {
    if (isBetting(index))
      screen_.bar(RoomView::numbered("seatTimeBar", index)).setProgress(seconds, ofSeconds);
  }
}

// With places 1, 2, 4 and 5, seat 4 is found on panel 3.
int SeatPanels::getIndex(int no) const {
  for (int index = 1; index <= kCount; ++index) {
    if (const protocol::RouletteSeat* seat = seatAt(index); seat && seat->no == no) return index;
  }
  return 1;
}

bool SeatPanels::allAreReady() const {
  for (int index = 1; index <= kCount; ++index) {
    if (isBetting(index)) return false;
  }
  // Free places count as ready. Five places are one more than the panels can check, so the answer
  // is then false.
  return std::ssize(screen_.room().mSeats) <= kCount;
}

const protocol::RouletteSeat* SeatPanels::seatAt(int index) const {
  const auto& places = screen_.room().mSeats;
  // Keeps std::next from running past the end when the room has fewer places than panels.
  if (index > std::ssize(places)) return nullptr;
  const auto& place = std::next(places.begin(), index - 1)->second;
  return place ? &*place : nullptr;
}

bool SeatPanels::isBetting(int index) const {
  const protocol::RouletteSeat* seat = seatAt(index);
  return seat && seat->state == protocol::RouletteSeatState::Betting;
}

}  // namespace app::roulette
