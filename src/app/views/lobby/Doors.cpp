/*
 * Binds the lobby's buttons to the boxes they open and keeps the badges in step with the server's
 * counts. The constructor does all the binding; greet() then opens the unasked boxes in a fixed
 * order, and goToTask() acts on a task's id. The handlers hold this object's address, so it must
 * stay in place for as long as the screen can call them.
 */
#include "app/views/lobby/Doors.h"

#include "app/MyApp.h"
#include "app/views/common/KickBox.h"
#include "app/views/daily/CollectBox.h"
#include "app/views/daily/PushAdvice.h"
#include "app/views/daily/SingIn.h"
#include "app/views/daily/TaskInfo.h"
#include "app/views/daily/Watching.h"
#include "app/views/profile/InfoBox.h"
#include "app/views/shop/GiftsInfo.h"
#include "app/views/shop/ShopBox.h"
#include "app/views/social/FaceBookFriendRequest.h"
#include "app/views/social/FaceBookFriends.h"
#include "app/views/social/FaceBookInvite.h"
#include "app/views/social/MailBox.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

constexpr double kBlinkSeconds = 0.3;
constexpr int kLargestCount = 9;

// The ids that TaskInfo passes on when it closes with a task. WatchVideo takes its value from
// there, so that both sides agree on it.
enum class DailyTask : std::int64_t {
  Invite = 1,
  PlayHiddenEmpire = 2,
  PlayJungleEyes = 3,
  WatchVideo = TaskInfo::kVideoTask,
  WinInJungleEyes = 5,
  Buy = 6,
};
// These are ids of games, not of tasks: task 2 leads to game 4, while tasks 3 and 5 both lead to
// game 3.
constexpr int kJungleEyes = 3;
constexpr int kHiddenEmpire = 4;

}  // namespace

// The box's type is the template argument, so one line in the constructor is enough for a door
// that needs nothing but opening.
template <class Box>
void Doors::lead(std::string_view button) {
  screen_.onButton(button, [this] { screen_.open<Box>(); });
}

Doors::Doors(View& screen) : screen_(screen), videos_(screen.open<Watching>(kBoxZ, Watching::kLobbyTag)) {
  // The video button lies above the lobby's menu, so it is given a way to ask whether the menu's
  // background is showing.
  videos_.makeWayWhile([&menu = screen.node("menuBack")] { return menu.isVisible(); });
  lead<InfoBox>("userBtn");
  for (const auto* button : {"shopBtn", "item1Btn1", "collectToShopBtn"}) lead<ShopBox>(button);
  for (const auto* button : {"collectBtn", "boxBtn"}) lead<CollectBox>(button);
  lead<SingIn>("singInBtn");
  lead<TaskInfo>("taskInfoBtn");
  lead<MailBox>("inboxBtn");
  lead<FaceBookFriendRequest>("FBRequestBtn");
  using Tab = FaceBookFriends::Tab;
  screen.onClick("friendBtn", [this] { screen_.open<FaceBookFriends>().showBack(Tab::Friends); });
  screen.onClick("giftfacebookBtn", [this] { screen_.open<FaceBookFriends>().showBack(Tab::Gifts); });
  screen.onButton("pushBtn", [this] { GiftsInfo::openIfOffered(screen_); });

  screen.onReply<protocol::GetNetMailNum>([this](const auto& reply) {
    screen_.netData().mMailNum = reply.num;
    showMailBadge();
  });
  screen.onReply<protocol::GetFBRequestNum>(
      [this](const auto& reply) { showBadge("FBRequestBtn", "FBRequestNum", reply.num); });
  screen.every(kBlinkSeconds, [this] { blinkTasks(); });
}

void Doors::greet() {
  NetData& net = screen_.netData();
  // Clearing the flag keeps the calendar from opening again when the player comes back to the
  // lobby.
  if (net.mIsSign > 0) {
    screen_.open<SingIn>();
    net.mIsSign = 0;
  }
  if (net.mGiftsNum != 1) advise();
  // The kick dialog comes last, so that it lies on top of whatever was opened before it.
  if (net.mKick == Kick::Pending) screen_.open<KickBox>();
}

// Opens at most one box. A pending PushAdvice goes first and uses up its flag; otherwise a random
// draw decides on the invitation.
void Doors::advise() {
  NetData& net = screen_.netData();
  if (net.mPushAdvice == 1) {
    screen_.open<PushAdvice>();
    net.mPushAdvice = 0;
  } else if (screen_.getApp().ports().random.between(1, 3) == 2) {
    screen_.open<FaceBookInvite>();
  }
}

void Doors::goToTask(std::int64_t id) {
  const auto join = [this](int game) { screen_.netData().sendJointGame(game, protocol::PlayKind::Slots); };
  // An id outside the enum matches no case and does nothing. The cast itself is well defined,
  // since the enum has a fixed underlying type.
  switch (static_cast<DailyTask>(id)) {
    case DailyTask::Invite: return screen_.host().facebookInvite();
    case DailyTask::PlayHiddenEmpire: return join(kHiddenEmpire);
    case DailyTask::PlayJungleEyes:
    case DailyTask::WinInJungleEyes: return join(kJungleEyes);
    case DailyTask::WatchVideo: return videos_.watchingAccetp();
    case DailyTask::Buy: screen_.open<ShopBox>();
  }
}

void Doors::showMailBadge() {
  showBadge("mailTips", "mailNum", screen_.netData().mMailNum);
}

void Doors::showBadge(std::string_view badge, std::string_view label, int count) {
  screen_.node(badge).setVisible(count > 0);
  // A count of 9 reads "9" and a count of 10 reads "9+". At zero the text is still set, but the
  // badge is hidden.
  screen_.label(label).setText(count > kLargestCount ? "9+" : std::to_string(count));
}

void Doors::blinkTasks() {
  lampsTurned_ = !lampsTurned_;
  screen_.sprite("taskInfo").setPicture(lampsTurned_ ? "item_N_1038.png" : "item_N_1048.png");
  screen_.node("taskInshow").setVisible(screen_.netData().Task != 0);
}

}  // namespace app::lobby
