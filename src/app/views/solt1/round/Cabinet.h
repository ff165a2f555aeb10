// The parts of the slot screen that its controls, its poll and its rounds all work on.
#pragma once

#include <optional>
#include <utility>

#include "app/views/solt1/NetData.h"
#include "app/views/solt1/machine/AutoSwitch.h"
#include "app/views/solt1/machine/PlayerStrip.h"
#include "app/views/solt1/machine/Reels.h"
#include "app/views/solt1/machine/Stake.h"
#include "app/views/solt1/machine/WinLines.h"
#include "app/views/solt1/round/SeatColumn.h"
#include "app/views/solt1/round/ThemeExtras.h"

namespace app::solt1 {

class Cabinet {
public:
  /// What a reply with the room's state answers.
  enum class Answer { Poll, Bet };

  explicit Cabinet(View& view);
  Cabinet(const Cabinet&) = delete;
  Cabinet& operator=(const Cabinet&) = delete;

  const SlotTheme& theme() const { return extras.theme(); }

  /// Makes a reply's state the room's, with its seats and the player's own record.
  void takeRoomInfo(const protocol::slots::SlotRoomInfo& info, std::optional<std::int64_t> stamp,
                    Answer answer);
  /// Refreshes the top bar but for its chips, the jackpot meter and the seats.
  void updatePool();
  /// Counts the chips with a pulse, and writes the win board.
  void updateUserData();
  void clearWinDisplay();

  View& screen;
  NetData& room;
  ThemeExtras extras;
  SeatColumn seats;
  Reels reels;
  WinLines lines;
  PlayerStrip strip;
  Stake stake;
  AutoSwitch autoSpin;
  Amount TheBureau = 0;  ///< The last round's total, for the win board.

private:
  /// The server's second, and whether the reply moved chips: of two in one second, that is the later.
  using Age = std::pair<std::int64_t, bool>;

  bool isOvertaken(Age age);
  void showRate();

  std::optional<Age> newest_;
};

}  // namespace app::solt1
