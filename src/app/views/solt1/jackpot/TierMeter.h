// A meter that shows the room's jackpot pools, ticking from each amount to the next.
#pragma once

#include <string_view>
#include <vector>

#include "app/views/View.h"
#include "protocol/Slots.h"

namespace app::solt1 {

class TierMeter : public View {
public:
  static constexpr int kTag = 10010;

  using View::View;

  /// Shows the pools as the room's state has them now.
  void runOverAction();

protected:
  using Pool = protocol::slots::JackpotPool;
  using Pools = std::vector<Pool>;

  static constexpr int kTopTier = 1;
  static constexpr int kMiniTier = 4;

  /// By default, the top tier alone.
  virtual void showTiers(const Pools& pools);
  /// Both leave the tier as it is when there is no pool. `tier` is how its labels' names begin.
  void countUp(std::string_view tier, const Pool* pool);
  void showMini(const Pool* pool);

private:
  int indexCount = 0;  ///< 0 until the first refresh.
};

}  // namespace app::solt1
