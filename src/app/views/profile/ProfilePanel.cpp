/*
 * Fills the shared profile layout from two records: player_ for the body and user() for the top
 * strip, which are the same person only on the viewer's own panel. onCreate binds the controls,
 * draws everything through the virtual updateView and then listens for purchase replies, each of
 * which changes the viewer's record and draws again. The Style given at construction decides on
 * click sounds, on which level the strip shows and on which games are listed.
 */
#include "app/views/profile/ProfilePanel.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "app/views/common/SoundKnob.h"
#include "app/views/shop/Figures.h"
#include "app/views/shop/GiftsInfo.h"
#include "app/views/shop/ShopBox.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr SoundKnob kSoundKnob{.on = {168, 40}, .off = {137, 40}};

}  // namespace

// The record is held by reference, so a redraw shows its changes, whereas the statistics are
// handed over as they stand now.
ProfilePanel::ProfilePanel(const Origin& origin, const PlayerRecord& player, Style style)
    : View(origin), player_(player), style_(style), statistics_(*this, player.statistics, style.games) {}

ProfilePanel::ProfilePanel(const Origin& origin, Style style)
    : ProfilePanel(origin, static_cast<MyApp&>(origin.app).otherUser(), style) {}

void ProfilePanel::takeSeatedPlayer(const View& room, const protocol::UserInfo& player) {
  OtherUser& other = room.getApp().otherUser();
  other = {};
  other.copy(player);
}

void ProfilePanel::onCreate() {
  bindControls();
  node("headBack").hide();
  list("statisticeLV").setScrollBar(style_.scrollBar);
  // This runs the derived panel's updateView where there is one, so whatever that needs must be
  // set up before the base onCreate is called.
  updateView();
  initNet();
  updateSound();
  showOfferTime();
  // The label is written once directly and then on every frame, because the remaining time changes
  // without any reply.
  everyFrame([this](double) { showOfferTime(); });
}

void ProfilePanel::bindControls() {
  for (const char* name : {"returnBtn", "lobbyBtn"}) bind(name, [this] { close({kClosed}); });
  for (const char* name : {"shopBtn", "goodsBtn"}) bind(name, [this] { open<ShopBox>(); });
  bind("pushBtn", [this] { GiftsInfo::openIfOffered(*this); });
  // Both controls flip the same menu: the settings button opens or closes it, and a tap on the
  // open menu's own background closes it.
  for (const char* name : {"seting", "menuBack"})
    bind(name, [&menu = node("menuBack")] { menu.setVisible(!menu.isVisible()); });
  // Bound without the click sound whatever the style, since switchSound plays one itself after the
  // switch.
  onClick("soundsBtn", [this] { switchSound(); });
}

void ProfilePanel::bind(std::string_view control, std::function<void()> handler) {
  if (style_.sounds) return onButton(control, std::move(handler));
  onClick(control, std::move(handler));
}

void ProfilePanel::initNet() {
  const auto takePlayer = [this](const auto& reply) {
    // The purchase belongs to the viewer even while another player is shown; in that case only the
    // top strip has new figures.
    user().copy(reply.user);
    updateView();
  };
  onReply<protocol::GetOrderInfo>(takePlayer);
  onReply<protocol::GetOrderByGC>(takePlayer);
  onReply<protocol::GetBuyDiamondInfo>(takePlayer);
}

void ProfilePanel::updateView() {
  showPlayer();
  showTopStrip();
  // The rows come from the copy taken at construction, so this lists the same figures again.
  statistics_.rebuild();
}

void ProfilePanel::showPlayer() {
  field("nameInput0").setText(player_.name);
  sprite("head").setPicture(catalog::avatar(getApp(), player_.pic));
  sprite("flags").setPicture(catalog::flag(getApp(), player_.flags));

  label("lvTxt0").setText(std::to_string(player_.lv));
  label("Exp").setText(std::to_string(player_.exp));
  label("ExpMax").setText(std::to_string(player_.expMax));
  showExperience(bar("loadingbar1"), player_);

  label("lv").setText(std::to_string(player_.vipLv));
  label("VIPExp").setText(std::to_string(player_.vipExp));
  label("VIPExpMax").setText(std::to_string(player_.vipExpMax));
  showVipExperience(bar("loadingbar"), player_);
}

void ProfilePanel::showTopStrip() {
  const User& viewer = user();
  label("chips").setText(ex::getMoneyStr1(viewer.chips));
  if (style_.strip == Style::Strip::Level) {
    label("lvTxt").setText(std::to_string(viewer.lv));
    label("expText").setText(progressText(viewer.exp, viewer.expMax));
    showExperience(bar("expBar"), viewer);
  } else {
    // The prefix tells the two strips apart: level 12 reads "12" in the other branch, and VIP
    // level 12 reads "Lv12" here.
    label("lvTxt").setText("Lv" + std::to_string(viewer.vipLv));
    label("expText").setText(progressText(viewer.vipExp, viewer.vipExpMax));
    showVipExperience(bar("expBar"), viewer);
  }
}

void ProfilePanel::showOfferTime() {
  label("pushTime").setText(ex::getTimeStr1(netData().mPushTime));
}

void ProfilePanel::switchSound() {
  getApp().toggleSound();
  updateSound();
  if (style_.sounds) playSound("common_sound.mp3");
}

void ProfilePanel::updateSound() {
  kSoundKnob.update(*this);
}

}  // namespace app
