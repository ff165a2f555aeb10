// A player's play statistics on the profile panel: the totals block, and a list with a row for each game.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Player.h"

namespace app {

class Statistics {
public:
  enum class Games { PlayedSlots, All };

  /// Keeps its own copy, so the figures stand still while the panel is open.
  Statistics(View& panel, std::vector<protocol::GameStatistics> rows, Games games)
      : panel_(panel), statisticsData(std::move(rows)), games_(games) {}

  void rebuild();

private:
  bool isListed(const protocol::GameStatistics& game) const;
  void addRow(const protocol::GameStatistics& game);

  View& panel_;
  std::vector<protocol::GameStatistics> statisticsData;
  Games games_;
};

}  // namespace app
