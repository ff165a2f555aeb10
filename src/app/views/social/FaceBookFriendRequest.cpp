/*
 * Lists the players who ask for chips and sends them gifts. A GetFBRequestbox reply fills the
 * rows, and mFBfriends keeps their ids in step with them. A row's button answers one player, while
 * the button in the question answers all the ids at once. Both send the same request, and its
 * reply brings the list of those still asking, from which the rows are rebuilt.
 */
#include "app/views/social/FaceBookFriendRequest.h"

#include "app/views/NetData.h"
#include "app/views/social/FriendPortrait.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::string_view kListFrame = "facebook_item_1051.png";
/// It has no close button painted on it.
constexpr std::string_view kQuestionFrame = "facebook_item_1001.png";

}  // namespace

void FaceBookFriendRequest::onCreate() {
  onClick("close", [this] { close(); });
  onClick("friendsBtn", [this] { showQuestion(true); });
  onClick("okBtn", [this] { netData().sendgetFBPresentbox(mFBfriends); });
  initNet();
}

void FaceBookFriendRequest::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendgetFBRequestbox(); });
}

void FaceBookFriendRequest::initNet() {
  onReply<protocol::GetFBRequestbox>([this](const auto& reply) { updateFriends(reply.info); });
  // The outcome is optional, unlike the reply above, so onAnswered also runs when there is no
  // reply to read.
  onOutcome<protocol::GetFBPresentbox>([this](const auto& reply) { onAnswered(reply); });
}

void FaceBookFriendRequest::updateFriends(const std::vector<protocol::FriendPlayer>& asking) {
  list("friendslv").removeAllItems();
  // Rows and ids are cleared together, since addRow refills both; ids left over would be sent
  // again by the button for all.
  mFBfriends.clear();
  node("noRequests").setVisible(asking.empty());
  for (const protocol::FriendPlayer& player : asking) addRow(player);
}

void FaceBookFriendRequest::addRow(const protocol::FriendPlayer& player) {
  mFBfriends.push_back(player.uid);
  const auto row = engine::Layout::buildItem("res.gres.FaceBookFriendRequestItem", "back", list("friendslv"));
  showPortrait(getApp(), player, row.sprite("head"), row.label("name"));
  row.label("uid").setText(player.uid);
  // The braces make a list of one id, as the request takes a list even for a single player.
  row.button("requestBtn").onClick([this, uid = player.uid] { netData().sendgetFBPresentbox({uid}); });
}

void FaceBookFriendRequest::showQuestion(bool shown) {
  sprite("sp").setPicture(shown ? kQuestionFrame : kListFrame);
  node("giftAllSend").setVisible(shown);
}

// The question has no cancel button, so it goes whatever the outcome.
void FaceBookFriendRequest::onAnswered(const std::optional<protocol::GetFBPresentbox::Reply>& reply) {
  showQuestion(false);
  // Without a good reply the rows and ids stay as they were, so the player can try again.
  if (!reply || !reply->ok()) return;
  updateFriends(reply->info);
  // updateFriends has just refilled the ids, so none left means nobody is asking any more. An
  // empty first list shows noRequests instead and leaves the box open.
  if (mFBfriends.empty()) close();
}

}  // namespace app
