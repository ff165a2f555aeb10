// Chance that repeats: one seed gives the same numbers with every compiler and standard library.
#pragma once

#include <cstdint>

#include "engine/ports/System.h"

namespace platform {

class SeededRandom final : public engine::Random {
public:
  /// Seeded by the machine, differently each time.
  SeededRandom();
  explicit SeededRandom(std::uint64_t value) : state_(value) {}

  void seed(std::uint64_t value) override { state_ = value; }
  /// `low` when the range is empty.
  int between(int low, int high) override;

private:
  std::uint64_t next();

  std::uint64_t state_;
};

}  // namespace platform
