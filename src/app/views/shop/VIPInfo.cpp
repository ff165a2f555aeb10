/*
 * Shows the player's VIP progress and a pager with one page per level. The progress is written
 * once, when the box is created, from the player record. The pages wait for the GetVipInfo reply,
 * and each reply rebuilds them all and turns to the player's level. The two arrow buttons move one
 * page from wherever the pager stands.
 */
#include "app/views/shop/VIPInfo.h"

#include "app/views/NetData.h"
#include "app/views/shop/Figures.h"
#include "engine/Nodes.h"

namespace app {
namespace {

/// The pages stay out of sight while they slide to the player's own level.
constexpr double kHiddenSeconds = 0.3;
constexpr std::string_view kPerCentFont = "gres/font/ROBOTO-BOLD.TTF";
constexpr float kPerCentFontSize = 15;
constexpr engine::Color kPerCentColor{247, 35, 255};

}  // namespace

void VIPInfo::onCreate() {
  showProgress();
  onButton("vipclose", [this] { close(); });
  onButton("curpageBtn", [this] { turnPage(-1); });
  onButton("nextpageBtn", [this] { turnPage(+1); });
  onReply<protocol::GetVipInfo>([this](const auto& reply) {
    mVipInfo = reply.info;
    updateVipInfo();
  });
}

void VIPInfo::onEnter() {
  after(kFirstOrderDelay, [this] { netData().sendgetVIPInfo(); });
}

void VIPInfo::showProgress() {
  const User& player = user();
  // The expSp picture and the progress text exclude each other, depending on whether the bar is
  // full.
  node("expSp").setVisible(isVipBarFull(player));
  node("vipinfoExp").setVisible(!isVipBarFull(player));
  label("vipinfoExp").setText(progressText(player.vipExp, player.vipExpMax));
  label("vipinfo_exp").setText(std::to_string(missingVipExperience(player)));
  showVipExperience(bar("vipbarinfobar"), player);
}

void VIPInfo::updateVipInfo() {
  engine::PageView& pager = pages("pageview");
  // The old pages go first, so a second reply replaces them instead of adding to them.
  pager.removeAllItems();
  pager.hide();
  for (const protocol::VipLevelInfo& level : mVipInfo) addPage(level);
  // Levels start at 1 and pages at 0, so level 3 turns to page 2. Level 0 has no page of its own,
  // and the pager is left where it is.
  if (user().vipLv > 0) pager.scrollToPage(user().vipLv - 1);
  // The capture refers to the pager itself and not to the local name, so it may be used after this
  // method has returned.
  after(kHiddenSeconds, [&pager] { pager.show(); });
}

void VIPInfo::addPage(const protocol::VipLevelInfo& level) {
  const auto page = engine::Layout::buildItem("res.gres.ShopItem", "back", pages("pageview"));
  page.label("viplv").setText(std::to_string(level.vipLV));
  page.label("chipsmultiplier").setText(plainNumber(level.chipsmultiplier));
  page.label("bouns").setText(plainNumber(level.bouns));
  page.label("vipmultiplier").setText(plainNumber(level.vipmultiplier));

  // This node just marks the spot: the text is built in code as a new label, which takes over its
  // anchor and position.
  const engine::Node& place = page.node("chipsmore1");
  const std::string text = "Get " + plainNumber(level.chipsmore) + " % more Chips";
  auto& perCent = page.root().add<engine::TextLabel>(kPerCentFontSize, text, kPerCentFont);
  perCent.setName("chipsmore");
  perCent.setTint(kPerCentColor);
  perCent.setAnchor(place.anchor());
  perCent.setPosition(place.position());
}

void VIPInfo::turnPage(int step) {
  engine::PageView& pager = pages("pageview");
  // From page 2, a step of -1 asks for page 1.
  pager.scrollToPage(pager.currentPage() + step);
}

}  // namespace app
