// What the player is told when the server cannot keep an order because the disk that holds its data is full.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/Order.h"

namespace engine {
class Node;
}

namespace app {

/// Said where the server gives no words of its own.
inline constexpr std::string_view kDiskFull =
    "The disk that holds the game's data is full: make room on it, then try again.";

/// Of any order's reply.
template <class Reply>
bool isDiskFull(const std::optional<Reply>& reply) {
  return reply && reply->flag == protocol::Flag::StorageFull;
}

/// The server's words, which name the folder, or ours.
std::string diskFullText(const protocol::ServerReply& reply);

/// Gives a room's retry panel the look that says why the order could not be kept: the disk, or the network.
void tellWhyInRetryPanel(engine::Node& panel, bool isDiskFull);

}  // namespace app
