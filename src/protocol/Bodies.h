// The shapes of request and reply that many lobby orders have in common.
#pragma once

#include <optional>

#include "protocol/Order.h"
#include "protocol/Player.h"

namespace protocol {

/// Names one row of a list: a pack, an exchange, a task, a mail.
struct IdRequest : SignedRequest {
  std::int64_t id = 0;

  void fields(auto& field) {
    SignedRequest::fields(field);
    field("id", id);
  }
};

template <class Info>
struct InfoReply : ServerReply {
  Info info{};

  void fields(auto& field) {
    ServerReply::fields(field);
    field("info", info);
  }
};

/// Brings the player as the order left them.
struct UserReply : ServerReply {
  std::optional<UserInfo> user;

  void fields(auto& field) {
    ServerReply::fields(field);
    field("user", user);
  }
};

}  // namespace protocol
