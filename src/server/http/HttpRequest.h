// An HTTP/1.x request that has come whole, taken apart into what the server answers by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/Wire.h"

namespace server {

struct HttpRequest {
  /// The status that refuses a request: out of form, a body too large, a head too large.
  static constexpr int kMalformed = 400;
  static constexpr int kTooLarge = 413;
  static constexpr int kHeadTooLarge = 431;

  std::string method;
  std::string path;  ///< Percent-decoded, without the query.
  protocol::Headers headers;
  std::string body;  ///< Chunks joined.

  /// `bytes` is what the connection has brought, which framing has found whole or out of bounds.
  static std::variant<HttpRequest, int> parse(std::string_view bytes, std::size_t largestHead,
                                              std::size_t largestBody);
};

}  // namespace server
