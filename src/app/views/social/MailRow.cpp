/*
 * Draws one mail as a header that folds out, and sends the orders to read, collect and remove it.
 * The row keeps just the mail's id and whether it is open; the record is looked up in `mMailBox`
 * or handed to `updateMail`, which redraws the row from it. The buttons don't change the mail's
 * state themselves: the mailbox passes the server's answer on to `updateMail`.
 */
#include "app/views/social/MailRow.h"

#include <array>
#include <ctime>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app {
namespace {

using protocol::MailRecord;
using protocol::MailState;

constexpr engine::Vec2 kHeaderWhenOpen{470, 213};
constexpr engine::Vec2 kHeaderWhenClosed{439, -9};
constexpr engine::Color kTakenTint{126, 126, 126};

/// "Thu Jan  1 00:00:00 1970", in the device's time zone; empty for a time beyond any calendar.
std::string dateText(std::time_t time) {
  std::tm local{};
  if (!localtime_r(&time, &local)) return {};
  std::array<char, 64> text{};
  return {text.data(), std::strftime(text.data(), text.size(), "%a %b %e %H:%M:%S %Y", &local)};
}

}  // namespace

MailRow::MailRow(engine::Stage& stage, MyApp& app, const MailRecord& mail)
    : Panel(stage),
      app_(app),
      mItem(engine::Layout::buildPart("res.gres.MailItem", "back", *this)),
      mID(mail.id) {
  mItem.button("topBtn").onClick([this] { toggle(); });
  mItem.button("receiveBtn").onClick([this] { app_.netData().sendReceiveMail(mID); });
  // Nothing is asked first, even if the rewards are still there.
  mItem.button("removeBtn").onClick([this] { app_.netData().sendRemoveMail(mID); });
  updateMail(mail);
}

void MailRow::toggle() {
  const MailRecord* mail = ex::mapInfo(app_.netData().mMailBox, mID);
  // Without a cached record the tap does nothing, so `mOpen` still matches what is drawn.
  if (!mail) return;
  mOpen = !mOpen;
  updateMail(*mail);
  // Folding up sends nothing, and neither does opening a mail that is already read or taken.
  if (mOpen && mail->state == MailState::Unread) app_.netData().sendReadMail(mID);
}

void MailRow::updateMail(const MailRecord& mail) {
  mItem.label("title").setText(mail.title);
  mItem.label("time").setText(dateText(mail.time));
  showState(mail.state);
  showFold();
  // Message and rewards are filled in only for an open row; `toggle` flips `mOpen` before it calls
  // this, so they are there on unfolding.
  if (!mOpen) return;
  mItem.label("mess").setText(mail.mess);
  showGoods(mail);
}

void MailRow::showState(MailState state) {
  const bool unread = state == MailState::Unread;
  mItem.node("state0").setVisible(unread);
  mItem.node("state1").setVisible(!unread);
  if (!unread) mItem.node("receiveBtn").setVisible(state == MailState::Read);
}

void MailRow::showFold() {
  Node& header = mItem.node("topBtn");
  header.setPosition(mOpen ? kHeaderWhenOpen : kHeaderWhenClosed);
  mItem.node("desBack").setVisible(mOpen);
  // A closed row takes the size of its header alone, so the hidden body claims no room in the
  // list.
  setSize(mOpen ? mItem.root().size() : header.size());
}

void MailRow::showGoods(const MailRecord& mail) {
  engine::ListView& cells = mItem.list("itemsLV");
  cells.removeAllItems();
  for (const protocol::ItemAmount& reward : mail.goods) {
    const auto cell = engine::Layout::buildItem("res.gres.MailRewardItem", "back", cells);
    cell.sprite("icon").setPicture(catalog::itemIcon(app_, reward.id));
    cell.label("num").setText("*" + ex::getMoneyStr1(reward.num));
    if (mail.state == MailState::Taken) cell.root().setTint(kTakenTint);
  }
}

}  // namespace app
