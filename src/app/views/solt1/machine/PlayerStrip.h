// What a slot screen shows of its own player: chips, level, experience, wins, flag and avatar.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

/// Besides the two labels that it is given, it drives expBar, winsTxt, flags and headIcon.
class PlayerStrip {
public:
  PlayerStrip(View& screen, std::string_view chipsLabel, std::string_view levelLabel);

  /// Everything but the chips, which only the counts change.
  void refresh();
  /// Counts to the player's chips from the amount that the last count was heading for.
  void updateChips();
  /// The same, faster and with a pulse at every step.
  void pulseChips();
  /// Counts only if the last count was heading for another amount.
  void catchUpChips();

private:
  using Count = engine::Action (*)(engine::Label&, Amount, Amount, int, double);

  void countChips(Count count, double seconds);

  View& screen_;
  engine::Label& chips_;
  engine::Label& level_;
  engine::Vec2 chipsScale_;
  Amount mSrcChips = 0;
};

}  // namespace app::solt1
