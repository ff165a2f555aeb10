/*
 * Follows mail from delivery through reading and collecting to removal or expiry, using client
 * calls for all but the sending. Every test starts with the welcome mail that a new player already
 * has, and reads its id and goods from the copy the fixture took.
 */
#include "protocol/Mail.h"
#include "server/ServerFixture.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

using testing::IsEmpty;

class Mails : public ServerFixture {
protected:
  std::vector<MailRecord> mailbox() { return call<GetMailbox>().info; }

  // Puts the letter straight into the hall, then takes the last entry of the mailbox, so it relies
  // on new mail being listed last.
  MailRecord send(const Letter& letter) {
    server().transact(
        [&](Hall& hall) { hall.services.sendMail(*hall.players.findByAccount(me.account), letter); });
    return mailbox().back();
  }

  const MailRecord welcome = mailbox().at(0);
};

TEST_F(Mails, AreReadAndThenCollectedOnce) {
  const Player before = player();
  const IdRequest request{{}, welcome.id};
  EXPECT_EQ(welcome.time, kStart / 1000);
  EXPECT_EQ(call<GetNetMailNum>().num, 1);
  EXPECT_EQ(call<ReadMail>(request).info.state, MailState::Read);
  EXPECT_EQ(call<GetNetMailNum>().num, 0);

  const auto taken = call<ReceiveMail>(request);
  EXPECT_EQ(taken.info.state, MailState::Taken);
  EXPECT_EQ(taken.info.goods, welcome.goods);
  restart();
  EXPECT_EQ(call<ReadMail>(request).info.state, MailState::Taken);
  const auto again = call<ReceiveMail>(request);
  // The goods are added once to the balance from before the first collection, although this is the
  // second call and the server has restarted in between.
  EXPECT_EQ(again.user->chips, before.chips + welcome.goods.at(0).num);
  EXPECT_EQ(again.user->diamond, before.diamonds + welcome.goods.at(1).num);
}

TEST_F(Mails, OneWithoutGoodsKeepsItsTextAndLeavesNothingToCollect) {
  const auto read = call<ReadMail>({{}, send({"Grüße", "'); -- 你好\n"}).id}).info;
  EXPECT_EQ(read.title, "Grüße");
  EXPECT_EQ(read.mess, "'); -- 你好\n");
  // Reading is enough to reach the final state when there are no goods.
  EXPECT_EQ(read.state, MailState::Taken);
}

TEST_F(Mails, NobodyElseCanReadCollectOrRemoveThem) {
  const Session stranger = signInGuest("another-device");
  const IdRequest request{{}, welcome.id};
  EXPECT_FALSE(callAs<ReadMail>(stranger, request).ok());
  EXPECT_FALSE(callAs<ReceiveMail>(stranger, request).ok());
  // The one mail left is the stranger's own welcome mail, since the reply lists the caller's
  // mailbox.
  EXPECT_EQ(callAs<RemoveMail>(stranger, request).info.size(), 1U);
  ASSERT_EQ(mailbox().size(), 1U);
  EXPECT_EQ(mailbox()[0].state, MailState::Unread);
}

TEST_F(Mails, ARemovedOneIsGoneWithItsGoodsAndItsId) {
  EXPECT_THAT(call<RemoveMail>({{}, welcome.id}).info, IsEmpty());
  // If an id were used again, a late request for the removed mail would reach the new one.
  EXPECT_NE(send({"Next"}).id, welcome.id);
  EXPECT_FALSE(call<ReceiveMail>({{}, welcome.id}).ok());
}

TEST_F(Mails, ExpireAfter120Hours) {
  wait(120h - 1ms);
  EXPECT_EQ(mailbox().size(), 1U);
  wait(1ms);
  EXPECT_THAT(mailbox(), IsEmpty());
  EXPECT_EQ(call<GetNetMailNum>().num, 0);
  EXPECT_FALSE(call<ReceiveMail>({{}, welcome.id}).ok());
}

}  // namespace
}  // namespace server
