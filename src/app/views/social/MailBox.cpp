/*
 * Shows the cached mails at once, then asks for a fresh list and keeps cache and rows in step with
 * the replies. The handlers write to `netData()` first, since the rows are built from its
 * `mMailBox`. A list reply rebuilds all rows, while a reply about one mail updates just its row.
 */
#include "app/views/social/MailBox.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/daily/RewardsBox.h"
#include "app/views/social/MailRow.h"
#include "engine/Nodes.h"

namespace app {

using protocol::MailRecord;

void MailBox::onCreate() {
  onClick("returnBtn", [this] { close({kClosed}); });
  initNet();
  // The list of the last opening stands in until the fresh one has come.
  updateMailBox();
}

void MailBox::onEnter() {
  after(0, [this] { netData().sendGetMailbox(); });
}

void MailBox::initNet() {
  onReply<protocol::GetMailbox>([this](const auto& reply) { onMailList(reply.info); });
  onReply<protocol::RemoveMail>([this](const auto& reply) { onMailList(reply.info); });
  onReply<protocol::ReadMail>([this](const auto& reply) { onMailChanged(reply.info); });
  onReply<protocol::ReceiveMail>([this](const auto& reply) { onRewardsTaken(reply); });
}

void MailBox::updateMailBox() {
  engine::ListView& mails = list("mailLV");
  mails.removeAllItems();
  rows_.clear();
  for (const MailRecord& mail : netData().mMailBox)
    rows_.emplace_back(mails.content().add<MailRow>(getApp(), mail));
}

void MailBox::onMailList(const std::vector<MailRecord>& mails) {
  netData().dealMailBox(mails);
  node("noMail").setVisible(mails.empty());
  // New rows start closed, so a fresh list or a removal also folds up a mail that was open.
  updateMailBox();
}

void MailBox::onMailChanged(const MailRecord& mail) {
  netData().setMailState(mail.id, mail.state);
  // Updating in place keeps the mail unfolded; if no row has that id, only the stored state
  // changes.
  if (const auto* row = ex::mapInfo(rows_, mail.id, [](const auto& each) { return each->id(); }))
    (*row)->updateMail(mail);
}

void MailBox::onRewardsTaken(const protocol::ReceiveMail::Reply& reply) {
  user().copy(reply.user);
  onMailChanged(reply.info);
  open<RewardsBox>().setRewards(reply.info.goods);
}

}  // namespace app
