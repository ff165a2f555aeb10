// The chip bar and the one gesture of betting: carrying a chip from the bar, or one of the player's own
// stacks, to an area of the table or off it.
#pragma once

#include <array>
#include <optional>

#include "app/views/roulette/room/OwnBets.h"

namespace app::roulette {

class ChipDrag {
public:
  ChipDrag(RoomView& screen, TableItem& table, OwnBets& bets);

  /// While betting is closed no drag begins, and one that is under way is cancelled.
  void setOpen(bool open);
  /// After the server has had its say: greys the chips that would pass the room's cap, and cancels a drag
  /// whose chip or stack has been taken away.
  void refresh();

private:
  struct ChipButton {
    engine::Sprite* button = nullptr;
    Amount value = 0;
  };

  /// What the finger holds.
  struct Load {
    engine::Handle<engine::Widget> mCurChipsBtn;
    engine::Handle<ChipsItem> stack;  ///< None for a chip from the bar,
    Amount value = 0;                 ///< which has this value.
    bool mTouchMove = false;          ///< Whether it has been lifted above the finger.
  };

  void setUpButton(std::size_t index);
  void mChipdEvt(const engine::Touch& touch, const Load& load);
  void begin(const Load& load);
  void lift(double seconds);
  engine::Vec2 carryTo(engine::Vec2 finger);
  void release(engine::Vec2 point);
  void cancel();

  RoomView& screen_;
  TableItem& table_;
  OwnBets& bets_;
  engine::Sprite& carried_;
  engine::Node& ring_;
  std::array<ChipButton, 3> buttons_;
  bool open_ = false;
  std::optional<Load> load_;
};

}  // namespace app::roulette
