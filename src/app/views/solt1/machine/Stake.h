// What a spin costs, with the list from which the player chooses the bet rate.
#pragma once

#include <functional>

#include "app/views/View.h"
#include "protocol/Slots.h"

namespace app::solt1 {

/// The terms of one spin.
struct Wager {
  int betRate = 0;
  int lines = 0;
  Amount chips = 0;
};

/// It drives curRateLabel and the rows of rateListBack. Opening the list is left to the screen.
class Stake {
public:
  /// Keeps the base's chips and lines for good. `onChosen` runs after each choice of a rate.
  Stake(View& screen, const protocol::slots::SlotRoomBase& base, int betRate, std::function<void()> onChosen);
  Stake(const Stake&) = delete;
  Stake& operator=(const Stake&) = delete;

  int betRate() const { return mBetRate; }
  Wager wager() const { return {mBetRate, mLines, stakeAt(mBetRate)}; }
  bool isAffordable() const;
  void choose(int betRate);

  void toggleList();
  void hideList();

private:
  void fillRows(const std::vector<int>& rates);
  void showStake();
  Amount stakeAt(int betRate) const;

  View& screen_;
  std::function<void()> onChosen_;
  Amount mBaseChips;
  int mLines;
  int mBetRate;
};

}  // namespace app::solt1
