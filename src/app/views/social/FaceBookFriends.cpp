/*
 * Shows the player's friends on one tab and sends gifts or requests for chips from the other. The
 * GetFBFriend reply supplies the friends, who become rows on the first tab and are handed to the
 * grid when a mode is chosen on the second. The mode is remembered until the selection is sent,
 * where it decides between a gift and a request. Replies to either open the same notice, and a
 * gift's reply also sets the waiting times of the rows it names.
 */
#include "app/views/social/FaceBookFriends.h"

#include "app/MyApp.h"
#include "app/views/social/FriendRow.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::string_view kGiftSent = "facebook_item_1047.png";
constexpr std::string_view kRequestSent = "facebook_item_1035.png";
constexpr std::string_view kGiveCaption = "facebook_item_1042.png";
constexpr std::string_view kAskCaption = "facebook_item_1024.png";

}  // namespace

void FaceBookFriends::onCreate() {
  // These ids come from the shared net data as it stands when the box is created, not from the
  // GetFBFriend reply, and friendsBtn sends a gift to all of them.
  for (const protocol::SocialFriend& person : netData().mfacebookFriends) mAllfriend.push_back(person.id);

  onClick("close", [this] { close(); });
  onClick("inviteBtn", [this] { host().facebookInvite(); });
  onClick("selectFriendsBtn", [this] { showBack(Tab::Friends); });
  onClick("selectGiftsBtn", [this] {
    showBack(Tab::Gifts);
    node("giftslv").hide();
  });
  onClick("friendsBtn", [this] { netData().sendfacebookPresent(mAllfriend); });
  onClick("priceBtn", [this] { choose(Mode::Give); });
  onClick("requestBtn", [this] { choose(Mode::Ask); });
  onClick("giftsBtn", [this] { sendSelection(); });
  for (const auto* name : {"okBtn3", "item3close"}) onClick(name, [this] { node("itemBack3").hide(); });
  initNet();
}

void FaceBookFriends::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendgetFBFriend(); });
}

void FaceBookFriends::initNet() {
  onReply<protocol::GetFBFriend>([this](const auto& reply) {
    facebookFriends = reply.user;
    updateFriends();
  });
  onReply<protocol::FacebookPresent>([this](const auto& reply) {
    // The waiting times come from the server's reply, so a press on a button alone does not start
    // a countdown.
    for (const protocol::GiftCountdown& countdown : reply.present) updateFriend(countdown);
    showSuccess(kGiftSent);
  });
  onReply<protocol::FacebookRequestFree>([this](const auto&) { showSuccess(kRequestSent); });
}

// Every visit to the gift tab starts with the choice between giving and asking.
void FaceBookFriends::showBack(Tab tab) {
  node("friends").setVisible(tab == Tab::Friends);
  node("gifts").setVisible(tab == Tab::Gifts);
  // The friends tab needs no more than the switch; the steps below put the gift tab back to its
  // first stage.
  if (tab != Tab::Gifts) return;
  node("giftsimg").hide();
  node("selectlayout").show();
}

void FaceBookFriends::updateFriends() {
  engine::ListView& friends = list("friendslv");
  friends.removeAllItems();
  // updateFriend searches these handles, so they are dropped together with the rows they stand
  // for.
  rows_.clear();
  node("noFriends").setVisible(facebookFriends.empty());
  for (const protocol::FriendPlayer& player : facebookFriends)
    rows_.emplace_back(friends.content().add<FriendRow>(getApp(), player));
}

void FaceBookFriends::updateFriend(const protocol::GiftCountdown& countdown) {
  for (const auto& row : rows_) {
    // An id without a row is passed over, and rows the reply does not name keep their wait.
    if (row->uid() == countdown.uid) row->setWait(toSeconds(countdown.present));
  }
}

void FaceBookFriends::choose(Mode mode) {
  // sendSelection reads the mode later, so it has to be stored here with the choice.
  mstate = mode;
  node("selectlayout").hide();
  engine::Sprite& caption = sprite("giftsimg");
  caption.setPicture(mode == Mode::Give ? kGiveCaption : kAskCaption);
  caption.show();
  // The grid gets the friends received so far, which is an empty list until the first reply has
  // come.
  grid_.updateGitfts_Request(facebookFriends);
}

void FaceBookFriends::sendSelection() {
  const std::vector<std::string> uids = grid_.selection();
  // With nobody selected no request goes out, and so no success notice follows.
  if (uids.empty()) return;
  if (mstate == Mode::Give) return netData().sendfacebookPresent(uids);
  netData().sendfacebookRequestFree(uids);
}

void FaceBookFriends::showSuccess(std::string_view message) {
  // One notice serves both outcomes, so its picture is set before it is shown, or it would appear
  // with the previous message.
  sprite("successSent").setPicture(message);
  node("itemBack3").show();
}

}  // namespace app
