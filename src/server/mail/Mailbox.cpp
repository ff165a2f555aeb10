/*
 * Stores letters in the database, one row each, and answers the mailbox's requests from there. A
 * mail starts as unread and ends as taken, by way of read when it is opened with goods still in
 * it. Expired rows are hidden by the queries that read, and deleted when the same player next gets
 * mail. Through the hall's services other features can send mail and count the unread.
 */
#include "server/mail/Mailbox.h"

#include "server/frame/Time.h"
#include "server/store/Schema.h"

namespace server {
namespace {

using namespace protocol;

// Columns are read by position, so both queries that feed this must select id, state, sent_at and
// letter in that order. A letter that does not parse becomes a default one, so that a bad row does
// not stop the list.
MailRecord toMail(const Row& row) {
  Letter letter = fromJsonText<Letter>(row.text(3)).value_or(Letter{});
  return {
      .id = row.integer(0),
      .state = static_cast<MailState>(row.integer(1)),
      .title = std::move(letter.title),
      .mess = std::move(letter.message),
      .time = row.integer(2) / kSecond,
      .goods = std::move(letter.goods),
  };
}

}  // namespace

Mailbox::Mailbox(Hall& hall) : hall_(hall), terms_(hall.loadRecord<Terms>("mail")) {
  hall.database.execute(schema::kMails);

  Router& router = hall.router;
  router.on<GetMailbox>(std::bind_front(&Mailbox::list, this));
  router.on<ReadMail>(std::bind_front(&Mailbox::read, this));
  router.on<ReceiveMail>(std::bind_front(&Mailbox::takeGoods, this));
  router.on<RemoveMail>(std::bind_front(&Mailbox::remove, this));
  hall.services.sendMail = std::bind_front(&Mailbox::deliver, this);
  hall.services.unreadMails = std::bind_front(&Mailbox::countUnread, this);
  hall.events.playerCreated.listen([this](const Player& player) { deliver(player, terms_.welcome); });
}

void Mailbox::deliver(const Player& player, const Letter& letter) {
  hall_.database.run("DELETE FROM mails WHERE player = ? AND sent_at <= ?", player.id, expiryLine());
  // The values go in by position and must keep to the table's column order.
  hall_.database.run("INSERT INTO mails VALUES (NULL, ?, ?, ?, ?)", player.id,
                     static_cast<int>(MailState::Unread), hall_.now(), toJsonText(letter));
}

int Mailbox::countUnread(const Player& player) const {
  const auto count =
      hall_.database.integer("SELECT count(*) FROM mails WHERE player = ? AND state = ? AND sent_at > ?",
                             player.id, static_cast<int>(MailState::Unread), expiryLine());
  return static_cast<int>(count.value_or(0));
}

GetMailbox::Reply Mailbox::list(const Player& player) const {
  GetMailbox::Reply reply;
  for (const Row& row : hall_.database.rows(
           "SELECT id, state, sent_at, letter FROM mails WHERE player = ? AND sent_at > ? ORDER BY id",
           player.id, expiryLine())) {
    reply.info.push_back(toMail(row));
  }
  return reply;
}

// A mail without goods is done with once it is read, which spares it a button that would collect nothing.
ReadMail::Reply Mailbox::read(const Player& player, const IdRequest& request) {
  MailRecord mail = mailOf(player, request.id);
  // Only an unread mail changes: reading one again must not turn Taken back into Read, or its
  // goods could be paid twice.
  if (mail.state == MailState::Unread)
    setState(player, mail, mail.goods.empty() ? MailState::Taken : MailState::Read);
  return {{}, mail};
}

// Asking again, as a player does whose reply was lost, is no failure and pays nothing.
ReceiveMail::Reply Mailbox::takeGoods(Player& player, const IdRequest& request) {
  MailRecord mail = mailOf(player, request.id);
  if (mail.state != MailState::Taken) {
    player.credit(mail.goods);
    setState(player, mail, MailState::Taken);
  }
  return {{{}, hall_.progression.report(player)}, mail};
}

RemoveMail::Reply Mailbox::remove(const Player& player, const IdRequest& request) {
  // Someone else's id matches no row, so nothing is deleted and the player just gets the list
  // back.
  hall_.database.run("DELETE FROM mails WHERE id = ? AND player = ?", request.id, player.id);
  return list(player);
}

MailRecord Mailbox::mailOf(const Player& player, std::int64_t id) const {
  const auto row = hall_.database.row(
      "SELECT id, state, sent_at, letter FROM mails WHERE id = ? AND player = ? AND sent_at > ?", id,
      player.id, expiryLine());
  if (!row) throw Refusal("This mail is no longer in your mailbox.");
  return toMail(*row);
}

void Mailbox::setState(const Player& player, MailRecord& mail, MailState state) {
  // The caller's record changes along with the row, as it goes out in the reply.
  mail.state = state;
  hall_.database.run("UPDATE mails SET state = ? WHERE id = ? AND player = ?", static_cast<int>(state),
                     mail.id, player.id);
}

Milliseconds Mailbox::expiryLine() const {
  // With 72 hours to keep and the clock at hour 100, the line is hour 28: mail sent at that moment
  // has expired, mail sent just after it has not.
  return hall_.now() - terms_.keepHours * kHour;
}

}  // namespace server
