// An HTTP/1.x request that has come whole, taken apart into what the server answers by.
#pragma once

#include <string>
#include <variant>

#include "protocol/Wire.h"

namespace server {

struct HttpRequest {
  /// The statuses that refuse a request: out of form, a body too large, a target too long, a head too large.
  static constexpr int kMalformed = 400;
  static constexpr int kTooLarge = 413;
  static constexpr int kTargetTooLong = 414;
  static constexpr int kHeadTooLarge = 431;

  std::string method;
  std::string path;  ///< Percent-decoded, without the query.
  protocol::Headers headers;
  std::string body;  ///< Chunks joined.
};

/// A request as it was read: whole, or the status that refuses it.
using ReadRequest = std::variant<HttpRequest, int>;

}  // namespace server
