// How an order and its reply travel over HTTP. Both ends of the line are here; docs/protocol.md tells the
// format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Json.h"

namespace protocol {

/// No reply's body may be larger, neither as it travels nor once it is inflated.
inline constexpr std::size_t kLargestBody = std::size_t{8} << 20;
/// Nor may an order's. The largest that the game sends, the list of a player's friends, comes to about 150
/// KiB with 5,000 of them.
inline constexpr std::size_t kLargestOrderBody = std::size_t{1} << 20;

using Headers = std::vector<std::pair<std::string, std::string>>;

struct WireRequest {
  Headers headers;
  std::string body;
};

constexpr bool isDelivered(int httpStatus) {
  return httpStatus >= 200 && httpStatus <= 206;
}

WireRequest encodeRequest(std::string_view order, std::string_view json);
std::string encodeReply(std::string_view json);

/// These two give a JSON object, or nothing for a body that is too large, damaged or holds anything else.
/// A request without a body reads as an empty object.
std::optional<JsonDocument> decodeRequest(const Headers& headers, std::string_view body);
std::optional<JsonDocument> decodeReply(std::string_view body);

}  // namespace protocol
