// The orders of the mailbox.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Bodies.h"

namespace protocol {

enum class MailState : int { Unread = 0, Read = 1, Taken = 2 };

struct MailRecord {
  std::int64_t id = 0;
  MailState state = MailState::Unread;
  std::string title;
  std::string mess;
  std::int64_t time = 0;  ///< In seconds since the epoch.
  std::vector<ItemAmount> goods;

  void fields(auto& field) {
    field("id", id);
    field("state", state);
    field("title", title);
    field("mess", mess);
    field("time", time);
    field("goods", goods);
  }
};

struct GetMailbox {
  static constexpr std::string_view kName = "getMailbox";
  using Request = SignedRequest;
  using Reply = InfoReply<std::vector<MailRecord>>;
};

struct ReadMail {
  static constexpr std::string_view kName = "readMail";
  using Request = IdRequest;
  using Reply = InfoReply<MailRecord>;
};

/// Takes a mail's goods. The mail in the reply still lists them.
struct ReceiveMail {
  static constexpr std::string_view kName = "receiveMail";
  using Request = IdRequest;

  struct Reply : UserReply {
    MailRecord info;

    void fields(auto& field) {
      UserReply::fields(field);
      field("info", info);
    }
  };
};

/// Returns the mails that remain.
struct RemoveMail {
  static constexpr std::string_view kName = "removeMail";
  using Request = IdRequest;
  using Reply = InfoReply<std::vector<MailRecord>>;
};

}  // namespace protocol
