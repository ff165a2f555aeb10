// Cheap chance for things that are only seen, so that sparks never use up the game's own random numbers.
#pragma once

#include <cstdint>

namespace engine {

class Scatter {
public:
  /// From -1 to 1.
  float next() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<float>(state_ >> 40) / (1 << 23) - 1;
  }

private:
  std::uint64_t state_ = 1;
};

}  // namespace engine
