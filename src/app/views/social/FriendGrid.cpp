/*
 * Fills a two-column list with friends and tracks which of them are ticked. A friend's position in
 * `cells_` is the key to everything: it gives row and column, is captured by the tick button and
 * is what `mselected` holds. Cells are only appended, so a stored position stays valid. Later
 * changes of a tick go through `select`, after which `showAllSelected` sets the common toggle.
 */
#include "app/views/social/FriendGrid.h"

#include <string>
#include <string_view>

#include "app/gex/ex.h"
#include "app/views/social/FriendPortrait.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::size_t kColumns = 2;
constexpr std::string_view kRowLayout = "res.gres.FaceBookFriendsItem2";

}  // namespace

FriendGrid::FriendGrid(View& box) : box_(box), rows_(box.list("giftslv")) {
  box.onClick("selectAll", [this] { selectAll(!mAllSelectState); });
}

void FriendGrid::updateGitfts_Request(const std::vector<protocol::FriendPlayer>& friends) {
  rows_.show();
  if (!cells_.empty()) return;
  for (const protocol::FriendPlayer& player : friends) addCell(player);
}

std::vector<std::string> FriendGrid::selection() const {
  std::vector<std::string> uids;
  uids.reserve(mselected.size());
  for (const std::size_t position : mselected) uids.push_back(cells_[position].uid);
  return uids;
}

void FriendGrid::addRow() {
  engine::Node& row = rows_.addItem();
  const auto item = engine::Layout::buildPart(kRowLayout, "back", row);
  row.setSize(item.node("item123").size());
  for (const auto* name : {"head1", "head2"}) {
    engine::Node& cell = item.node(name);
    // Both cells start hidden, so an odd number of friends leaves the right half of the last row
    // blank.
    cell.hide();
    cell.moveInto(row);
  }
}

void FriendGrid::addCell(const protocol::FriendPlayer& player) {
  const std::size_t position = cells_.size();
  if (position % kColumns == 0) addRow();
  // Position 5 lands in row 2, column 2: 5 / 2 counts rows from 0, while 5 % 2 + 1 fits the node
  // names, which count from 1.
  engine::Node& item = rows_.item(position / kColumns);
  const engine::Subtree row(item, std::string(kRowLayout), &item);
  const std::string column = std::to_string(position % kColumns + 1);

  row.node("head" + column).show();
  showPortrait(box_.getApp(), player, row.sprite("headpic" + column), row.label("name" + column));
  row.button("selectBtn" + column).onClick([this, position] { toggle(position); });
  cells_.push_back({player.uid, row.sprite("select" + column)});
  mselected.push_back(position);
}

void FriendGrid::toggle(std::size_t position) {
  select(position, !ex::hasMapData(mselected, position));
  showAllSelected(mselected.size() == cells_.size());
}

void FriendGrid::selectAll(bool selected) {
  for (std::size_t position = 0; position < cells_.size(); ++position) select(position, selected);
  showAllSelected(selected);
}

void FriendGrid::select(std::size_t position, bool selected) {
  // Taking the position out first keeps it from being listed twice when `selectAll` reaches a
  // friend who is already ticked.
  ex::mapRemove(mselected, position);
  if (selected) mselected.push_back(position);
  cells_[position].tick->setPicture(selected ? "facebook_item_1025.png" : "facebook_item_1026.png");
}

void FriendGrid::showAllSelected(bool selected) {
  mAllSelectState = selected;
  box_.button("selectAll").setPicture(selected ? "facebook_item_1019.png" : "facebook_item_1020.png");
}

}  // namespace app
