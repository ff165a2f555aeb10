// Random numbers that are the same in every bake, with every standard library.
#pragma once

#include <cstdint>

namespace bake::sound {

class Dice {
public:
  // From -1 to 1.
  float roll() {
    state_ = state_ * 6364136223846793005U + 1442695040888963407U;
    return static_cast<float>(state_ >> 40) / (1 << 23) - 1;
  }

private:
  std::uint64_t state_ = 777;
};

}  // namespace bake::sound
