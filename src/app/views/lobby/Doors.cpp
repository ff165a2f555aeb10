#include "app/views/lobby/Doors.h"

#include "app/MyApp.h"
#include "app/views/common/KickBox.h"
#include "engine/Nodes.h"

namespace app::lobby {
namespace {

constexpr double kBlinkSeconds = 0.3;
constexpr int kLargestCount = 9;

}  // namespace

Doors::Doors(View& screen) : screen_(screen) {
  screen.onReply<protocol::GetNetMailNum>([this](const auto& reply) {
    screen_.netData().mMailNum = reply.num;
    showMailBadge();
  });
  screen.onReply<protocol::GetFBRequestNum>(
      [this](const auto& reply) { showBadge("FBRequestBtn", "FBRequestNum", reply.num); });
  screen.every(kBlinkSeconds, [this] { blinkTasks(); });
}

void Doors::greet() {
  if (screen_.netData().mKick == Kick::Pending) screen_.open<KickBox>();
}

void Doors::showMailBadge() {
  showBadge("mailTips", "mailNum", screen_.netData().mMailNum);
}

void Doors::showBadge(std::string_view badge, std::string_view label, int count) {
  screen_.node(badge).setVisible(count > 0);
  screen_.label(label).setText(count > kLargestCount ? "9+" : std::to_string(count));
}

void Doors::blinkTasks() {
  lampsTurned_ = !lampsTurned_;
  screen_.sprite("taskInfo").setPicture(lampsTurned_ ? "item_N_1038.png" : "item_N_1048.png");
  screen_.node("taskInshow").setVisible(screen_.netData().Task != 0);
}

void Doors::goToTask(std::int64_t id) {
  if (id == 2) screen_.netData().sendJointGame(4, protocol::PlayKind::Slots);
}

}  // namespace app::lobby
