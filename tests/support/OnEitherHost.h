// Makes a fixture's journeys run twice: with a phone's host and without one.
#pragma once

#include <string>

#include "support/GameTest.h"

namespace support {

/// `Fixture` is made from the driver's options. Instantiate with `testing::Bool()` and `hostName`.
template <class Fixture = GameTest>
class OnEitherHost : public Fixture, public testing::WithParamInterface<bool> {
public:
  static std::string hostName(const testing::TestParamInfo<bool>& run) {
    return run.param ? "Phone" : "Desktop";
  }

protected:
  OnEitherHost() : Fixture({.phone = onPhone()}) {}

  static bool onPhone() { return GetParam(); }
};

}  // namespace support
