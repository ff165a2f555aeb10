// One reel: four cells that spin in fixed steps, stop on the symbols that they are given, and bounce.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/views/View.h"
#include "app/views/solt1/SlotTheme.h"
#include "app/views/solt1/machine/ReelCell.h"

namespace app::solt1 {

class RollerItem;

/// Raised once a reel has come to rest.
struct RollEnd {
  RollerItem& _usedata;
};

class RollerItem final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "gres.solt1.RollerItem";
  /// Cell 0 shows only its lower edge; the others are the rows, from the top.
  static constexpr std::size_t kCells = 4;
  using Column = std::vector<std::string>;

  using View::View;

  RollerItem& init(std::vector<SlotSymbol> symbols);
  /// While it spins freely the reel leaves out the last `keptOut` symbols of its list.
  void startRoll(int keptOut = 0);
  /// Stops after `steps` + 1 further steps on the column's ids, top first, or else on random symbols.
  void overRoll(int steps, const std::optional<Column>& column = {});

  const std::vector<ReelCell>& cells() const { return cells_; }

private:
  static constexpr int kNoStop = -1;

  void windUp();
  void onRoll();
  void completeStep();
  void bounce();
  std::string nextPicture();
  void showPictures();
  /// Positions count from 1, and those beyond the list are left out.
  std::string randomPicture(int first, int last) const;
  std::string randomPicture() const { return randomPicture(1, static_cast<int>(mInfo.size())); }

  engine::ListView& mListView = list("items");
  std::vector<ReelCell> cells_;
  std::vector<SlotSymbol> mInfo;
  std::array<std::string, kCells> mCurItems;  ///< The cells' pictures.
  std::vector<std::string> mOverItems;  ///< The pictures of the stop, which enter from the last to the first.
  int mOverNum = kNoStop;
  bool mRollLoop = true;
  int delay = 0;  ///< The kept-out count of the present spin.
};

}  // namespace app::solt1
