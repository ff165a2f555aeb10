#include "app/views/profile/InfoBox.h"

#include <utility>

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/views/common/Catalog.h"
#include "app/views/shop/Figures.h"
#include "engine/Nodes.h"
#include "protocol/Profile.h"

namespace app {
namespace {

constexpr int kAvatarsInRow = 4;

}  // namespace

InfoBox::InfoBox(const Origin& origin)
    : ProfilePanel(origin, static_cast<MyApp&>(origin.app).user(), {.sounds = true}) {}

void InfoBox::onCreate() {
  node("editMarks").show();
  bindAvatarPicker();
  bindNameEditor();
  ProfilePanel::onCreate();
}

void InfoBox::updateView() {
  ProfilePanel::updateView();
  field("nameInput").setText(user().name);
  label("userID").setText(netData().mAccount);
  label("friendID").setText(user().friendID);

  // The strip's bar is the level's, but it is marked together with the VIP bar.
  const bool full = isVipBarFull(user());
  for (const char* name : {"expSp", "expSp1"}) node(name).setVisible(full);
  for (const char* name : {"vipexpLayout", "expText"}) node(name).setVisible(!full);
}

void InfoBox::buildAvatarPicker() {
  std::optional<engine::Layout> row;
  int placed = 0;
  for (const HeadRow& avatar : config().table<HeadRow>()) {
    const int column = placed++ % kAvatarsInRow + 1;
    if (column == 1) row = engine::Layout::build("res.gres.InfoItem", list("headLV").content());
    row->sprite(fmt::format("head{}", column)).setPicture(catalog::avatar(getApp(), avatar.id));

    engine::Widget& choice = row->widget(fmt::format("btn{}", column));
    choice.show();
    choice.onClick([this, id = avatar.id] {
      netData().sendModifyHead(id);
      node("headBack").hide();
    });
  }
}

// Both editors close at once; only the reply changes the panel. A refusal brings the player too. The picker
// holds every avatar, some hundred pictures, and stays hidden until it is asked for: it is laid out when
// first shown, so that the box's first frame does not look them all up.
void InfoBox::bindAvatarPicker() {
  onButton("headBtn", [this] {
    if (!std::exchange(pickerBuilt_, true)) buildAvatarPicker();
    node("headBack").show();
  });
  onButton("headBack", [this] { node("headBack").hide(); });
  onOutcome<protocol::ModifyHead>([this](const auto& reply) {
    if (reply && takePlayer(reply->info)) report({kUpdated});
  });
}

void InfoBox::bindNameEditor() {
  engine::TextField& name = field("nameInput");
  name.onInputEnded([this, &name] {
    if (name.text().empty()) name.setText(user().name);
  });
  onButton("editNameBtn", [this] { node("editName").show(); });
  onButton("cancelBtn", [this] { node("editName").hide(); });
  onButton("confirmBtn", [this, &name] {
    netData().sendModifyName(name.text());
    node("editName").hide();
  });
  onOutcome<protocol::ModifyName>([this](const auto& reply) {
    if (reply) takePlayer(reply->info);
  });
}

bool InfoBox::takePlayer(const std::optional<protocol::UserInfo>& info) {
  if (!info) return false;
  user().copy(*info);
  updateView();
  return true;
}

}  // namespace app
