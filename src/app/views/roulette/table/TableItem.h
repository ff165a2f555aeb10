// The betting table: finds the bet area under a point, lights the numbers that it covers, marks the winning
// number, and holds the player's bets of the round. Points are in world coordinates.
#pragma once

#include <optional>
#include <vector>

#include "app/views/View.h"
#include "app/views/roulette/table/BetMap.h"

namespace app::roulette {

class TableItem final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "gres.roulette.TableItem";

  using View::View;

  Amount getTotalBetNum() const;
  /// Lights exactly the numbers that the area under the point covers.
  void fousOn(engine::Vec2 point);
  /// Sets mFousID and mFousNums. Where areas overlap, the layout's earlier one wins.
  void findFousInfo(engine::Vec2 point);
  /// Puts all lights out, and tells whether an area lies under the point.
  bool fousOver(engine::Vec2 point);

  /// In the coordinates of the areas' holder.
  engine::Vec2 centerOf(int area) const;
  /// Shows the win marker on a pocket's number, and gives it to be hidden again.
  engine::Node& markWinner(int pocket);

  BetMap mFousIDs;
  std::optional<int> mFousID;  ///< The area that the last search found.
  std::vector<int> mFousNums;  ///< The pockets that it covers.

private:
  void onCreate() override;
  engine::Node& mark(int pocket) const;
  void light(const std::vector<int>& pockets);
};

}  // namespace app::roulette
