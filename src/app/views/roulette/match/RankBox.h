// The standings of a match, and on a second tab its prizes. A tab is shown only when its list arrives.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Roulette.h"

namespace app::roulette {

class RankBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.roulette.RankBox";

  using View::View;

private:
  enum class Tab { Ranking, Prizes };

  void onCreate() override;
  void initNet();
  void askForRanking();
  void showClock();

  void changeType(Tab tab);
  void showTabs(Tab selected);
  void showEntry(const engine::NamedNodes& row, const protocol::RankEntry& entry);
  void showPrize(const engine::NamedNodes& row, const protocol::RankPrize& prize);

  std::vector<protocol::RankEntry> mRankInfo;
  protocol::RankEntry mRankUser;
  std::vector<protocol::RankPrize> mRankReawrd;
};

}  // namespace app::roulette
