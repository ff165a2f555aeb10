// The players' mail: letters with goods attached, kept for a few days. Every query names the owner.
#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Mail.h"
#include "server/frame/Hall.h"

namespace server {

class Mailbox : public Feature {
public:
  explicit Mailbox(Hall& hall);

private:
  struct Terms {
    int keepHours = 0;
    Letter welcome;

    void fields(auto& field) {
      field("keepHours", keepHours);
      field("welcome", welcome);
    }
  };

  void deliver(const Player& player, const Letter& letter);
  int countUnread(const Player& player) const;

  protocol::GetMailbox::Reply list(const Player& player) const;
  protocol::ReadMail::Reply read(const Player& player, const protocol::IdRequest& request);
  protocol::ReceiveMail::Reply takeGoods(Player& player, const protocol::IdRequest& request);
  protocol::RemoveMail::Reply remove(const Player& player, const protocol::IdRequest& request);

  /// Throws the same Refusal for a mail that is gone and for one that is someone else's.
  protocol::MailRecord mailOf(const Player& player, std::int64_t id) const;
  void setState(const Player& player, protocol::MailRecord& mail, protocol::MailState state);
  /// Mail that was sent at this time, or earlier, has expired.
  Milliseconds expiryLine() const;

  Hall& hall_;
  Terms terms_;
};

}  // namespace server
