// The figures round the tournament's reels: the jackpot tiers, the player's strip and the rivals' cards.
#pragma once

#include "app/views/solt1/NetData.h"
#include "app/views/solt1/machine/PlayerStrip.h"

namespace app::solt1 {

class MatchPanels {
public:
  explicit MatchPanels(View& screen);

  /// Refreshes everything but the player's name.
  void updatePool();
  void updateChips() { strip_.updateChips(); }

private:
  void showTiers();
  void showItemPrize(const protocol::ItemAmount* prize);
  void showSeats();
  void fillCard(const std::string& number, const protocol::UserInfo& rival);

  View& screen_;
  const NetData& room_;
  PlayerStrip strip_;
};

}  // namespace app::solt1
