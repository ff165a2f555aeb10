/*
 * Builds one friend's item and counts down the wait that blocks its gift button. `setWait` writes
 * the remaining seconds to a label; the frame callback reads them back through `wait`, subtracts
 * the frame's time and calls `setWait` again until nothing is left. The id is kept in a label too,
 * so both must be filled before they are read.
 */
#include "app/views/social/FriendRow.h"

#include <charconv>

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/social/FriendPortrait.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::string_view kGiftPicture = "facebook_item_1045.png";
constexpr std::string_view kAskedForGiftPicture = "facebook_item_1046.png";

}  // namespace

FriendRow::FriendRow(engine::Stage& stage, MyApp& app, const protocol::FriendPlayer& player)
    : Panel(stage), item_(engine::Layout::buildPart("res.gres.FaceBookFriendsItem1", "back", *this)) {
  setSize(item_.root().size());
  showPortrait(app, player, item_.sprite("head"), item_.label("name"));
  item_.label("uid").setText(player.uid);
  if (player.request == 1) item_.button("priceBtn").setPicture(kAskedForGiftPicture);
  setWait(toSeconds(player.present));

  NetData& net = app.netData();
  item_.button("priceBtn").onClick([this, &net] { net.sendfacebookPresent({uid()}); });
  item_.button("requestBtn").onClick([this, &net] { net.sendfacebookRequestFree({uid()}); });
  everyFrame([this](double seconds) {
    // With 0.01 s left, a frame of 0.016 s stores -0.006, which frees the button; after that the
    // test fails and nothing more is written.
    if (const double left = wait(); left > 0) setWait(left - seconds);
  });
}

const std::string& FriendRow::uid() const {
  return item_.label("uid").text();
}

// The row keeps its wait, as it does its id, in a hidden label.
double FriendRow::wait() const {
  const std::string& text = item_.label("Itemtimetag").text();
  double seconds = 0;
  std::from_chars(text.data(), text.data() + text.size(), seconds);
  return seconds;
}

void FriendRow::setWait(double seconds) {
  const bool waiting = seconds > 0;
  item_.label("Itemtimetag").setText(fmt::to_string(seconds));
  item_.node("timeimg").setVisible(waiting);
  engine::Button& gift = item_.button("priceBtn");
  gift.setEnabled(!waiting);
  if (!waiting) return;
  // A running wait replaces the picture set for `request == 1`, and the gift picture stays when
  // the wait is over.
  gift.setPicture(kGiftPicture);
  item_.label("Itemtime").setText(ex::getTimeStr(seconds));
}

}  // namespace app
