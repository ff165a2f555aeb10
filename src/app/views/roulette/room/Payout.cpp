/*
 * Plans the whole display in advance as delays on the stacks' own timers. Losing stacks leave at
 * once; the winning ones wait for the sweep and then for their owner's turn, the player first and
 * the others by seat number.
 */
#include "app/views/roulette/room/Payout.h"

#include "app/gex/ex.h"

namespace app::roulette {
namespace {

/// Above the top of the screen.
constexpr engine::Vec2 kHouse{480, 600};
constexpr double kSweepTime = 1;
constexpr double kGrownTime = 1;
constexpr double kCollectTime = 0.5;
/// For each seat that has won, and once more at the end.
constexpr double kTurnTime = 2;

}  // namespace

std::optional<Amount> winOf(const protocol::RouletteResult& result, int seatNo) {
  const auto* entry = ex::mapInfo(result.seats, seatNo, &protocol::SeatWin::no);
  return entry ? std::optional(entry->winNum) : std::nullopt;
}

// If the player and seat 3 win, the player's stacks grow at 1 and leave at 2, those of seat 3 grow
// at 3 and leave at 4, and the result is 7.
double Payout::run(const protocol::RouletteResult& result, const Stacks& own,
                   const std::map<int, Stacks>& others) {
  const int ownNo = screen_.room().mSeatNo;
  const auto turnTimeOf = [&result](int no) { return winOf(result, no).value_or(0) > 0 ? kTurnTime : 0; };

  double delay = kSweepTime;
  settle(own, {result.resultNum, delay, layer_.placeOf("userBtn"), true});
  delay += turnTimeOf(ownNo);

  for (int no = 1; no <= protocol::kRouletteSeatCount; ++no) {
    if (const auto seat = others.find(no); seat != others.end()) {
      const engine::Vec2 panel = layer_.placeOf(RoomView::numbered("seatBtn", seats_.getIndex(no)));
      settle(seat->second, {result.resultNum, delay, panel, false});
    }
    // The player's turn was already counted before the loop.
    if (no != ownNo) delay += turnTimeOf(no);
  }
  return delay + kTurnTime;
}

void Payout::settle(const Stacks& stacks, const Turn& turn) {
  for (const auto& entry : stacks) {
    ChipsItem& stack = *entry.second;
    if (!stack.kind().covers(turn.pocket)) {
      stack.leaveFor(kHouse, kSweepTime);
      continue;
    }
    stack.after(turn.delay, [&stack] { stack.grow(); });
    // The turn is captured by copy, since the caller's is a temporary that is gone when the timer
    // fires.
    stack.after(turn.delay + kGrownTime, [this, &stack, turn] {
      if (turn.isOwn) screen_.playRoomSound("WinLarge.mp3");
      stack.leaveFor(turn.owner, kCollectTime);
    });
  }
}

}  // namespace app::roulette
