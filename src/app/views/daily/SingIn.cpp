/*
 * Asks the server for the sign-in state when the view is entered, keeps the reply in mSignInfo and
 * paints the days and bonuses from it. Pressing collect just sends an order. The panel closes when
 * the reply comes, after the player's data has been copied, so whoever hears kClosed finds the new
 * figures in place.
 */
#include "app/views/daily/SingIn.h"

#include <algorithm>

#include <fmt/core.h>

#include "app/views/common/Usage.h"
#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::size_t kDays = 7;

}  // namespace

void SingIn::onCreate() {
  onButton("closeBtn", [this] { close(); });
  onButton("collect", [this] { collect(); });
  initNet();
}

void SingIn::updateView() {
  // The layout counts days from 1 and the list from 0. A short list leaves the other days as the
  // layout drew them: with 5 records, sing6 and sing7 are not touched.
  for (std::size_t day = 1; day <= std::min(mSignInfo.dayInfoList.size(), kDays); ++day) {
    const protocol::SignInDay& record = mSignInfo.dayInfoList[day - 1];
    label(fmt::format("singprice{}", day)).setText(std::to_string(record.goods));
    // The mark is a veil over the days that are still to come.
    node(fmt::format("sing{}", day)).setVisible(record.isSign == 0);
  }
  label("dailybonus").setText(std::to_string(mSignInfo.daily));
  label("streakbonus").setText(std::to_string(mSignInfo.steak));
  label("vipbonus").setText(std::to_string(mSignInfo.vip));
  label("totalbonus").setText(std::to_string(mSignInfo.total));

  const bool collected = mSignInfo.isSign == 1;
  if (collected) button("collect").setEnabled(false);
  node("particleQuad").setVisible(!collected);
}

void SingIn::onEnter() {
  after(0, [this] { netData().sendgetSignInfo(); });
}

void SingIn::initNet() {
  onReply<protocol::GetSignInfo>([this](const auto& reply) {
    mSignInfo = reply.info;
    updateView();
  });
  onReply<protocol::SignInfo>([this](const auto& reply) {
    playSound("collect.mp3");
    user().copy(reply.user);
    close({kClosed});
  });
}

void SingIn::collect() {
  netData().sendSignInfo();
  countUse(getApp(), "Sign");
}

}  // namespace app
