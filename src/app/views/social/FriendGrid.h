// The gift tab's two columns of friends, each with a tick, and the toggle that ticks them all.
#pragma once

#include <string>
#include <vector>

#include "app/views/View.h"
#include "protocol/Social.h"

namespace app {

class FriendGrid {
public:
  explicit FriendGrid(View& box);

  /// Shows the grid. It is filled once, with everyone selected, and keeps its selection from then on.
  void updateGitfts_Request(const std::vector<protocol::FriendPlayer>& friends);
  /// The selected friends' ids, in the order in which they were selected.
  std::vector<std::string> selection() const;

private:
  struct Cell {
    std::string uid;
    engine::Handle<engine::Sprite> tick;
  };

  void addRow();
  void addCell(const protocol::FriendPlayer& player);
  void toggle(std::size_t position);
  void selectAll(bool selected);
  void select(std::size_t position, bool selected);
  void showAllSelected(bool selected);

  View& box_;
  engine::ListView& rows_;
  std::vector<Cell> cells_;
  std::vector<std::size_t> mselected;
  bool mAllSelectState = true;
};

}  // namespace app
