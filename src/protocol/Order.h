// What all orders share. An order is a struct that ties a name to its two bodies:
//
//   struct GetNetMailNum {
//     static constexpr std::string_view kName = "getNetMailNum";
//     using Request = SignedRequest;
//     struct Reply : ServerReply { ... };
//   };
#pragma once

#include <optional>
#include <string>

#include "protocol/Record.h"

namespace protocol {

/// The outcome of an order. Any number without a name here is a failure too.
enum class Flag : int {
  Ok = 0,
  Failed = 1,
  CannotPayEntry = 6,
  LevelTooLow = 7,
  SignedOut = 13,
  /// The server could not keep the order, as the disk that holds its data is full. Nothing of it was kept,
  /// and it may be tried again once there is room.
  StorageFull = 14,
};

struct ServerReply {
  /// A reply that does not say how it went has failed.
  Flag flag = Flag::Failed;
  std::optional<std::string> msg;
  std::optional<std::int64_t> stamp;  ///< The server's time, in seconds since the epoch.

  bool ok() const { return flag == Flag::Ok; }

  void fields(auto& field) {
    field("flag", flag);
    field("msg", msg);
    field("stamp", stamp);
  }
};

/// The body of a lobby order.
struct SignedRequest {
  std::string account;
  std::string token;

  void fields(auto& field) {
    field("account", account);
    field("token", token);
  }
};

/// The body of a game room's order.
struct RoomRequest : SignedRequest {
  std::int64_t roomID = 0;

  void fields(auto& field) {
    SignedRequest::fields(field);
    field("roomID", roomID);
  }
};

}  // namespace protocol
