// The units of the server's clock, and its days, which begin at midnight UTC.
#pragma once

#include <cstdint>

#include "protocol/Record.h"

namespace server {

inline constexpr protocol::Milliseconds kSecond = 1000;
inline constexpr protocol::Milliseconds kMinute = 60 * kSecond;
inline constexpr protocol::Milliseconds kHour = 60 * kMinute;
inline constexpr protocol::Milliseconds kDay = 24 * kHour;

/// Counted from the epoch.
using Day = std::int64_t;

constexpr Day dayOf(protocol::Milliseconds time) {
  return time / kDay;
}

}  // namespace server
