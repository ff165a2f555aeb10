// The machine's calendar time.
#pragma once

#include <chrono>

#include "engine/ports/System.h"

namespace platform {

// Reads the wall clock, which may jump when the machine's time is set, so a later reading can be
// smaller.
class SystemClock final : public engine::Clock {
public:
  std::int64_t millisecondsSinceEpoch() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace platform
