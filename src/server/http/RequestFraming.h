// Tells from the bytes that have come so far whether an HTTP request has arrived whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

struct RequestFraming {
  enum class State {
    Partial,
    /// Whole, or so far out of bounds or out of form that it is refused as it stands.
    Ready,
  };

  State state = State::Partial;
  /// The line "Expect: 100-continue" with its line end, by its offset and length, once the head is in.
  std::optional<std::pair<std::size_t, std::size_t>> expectLine;

  /// `largestHead` bounds the request line and headers, `largestBody` the body.
  static RequestFraming of(std::string_view bytes, std::size_t largestHead, std::size_t largestBody);
};

}  // namespace server
