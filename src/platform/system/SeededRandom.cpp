#include "platform/system/SeededRandom.h"

#include <random>

namespace platform {

SeededRandom::SeededRandom() {
  std::random_device device;
  state_ = std::uint64_t{device()} << 32 | device();
}

int SeededRandom::between(int low, int high) {
  if (high <= low) return low;
  // At most 2^32 values are picked from 2^64, so the remainder's bias is too small ever to be seen.
  const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
  return static_cast<int>(low + static_cast<std::int64_t>(next() % count));
}

// SplitMix64.
std::uint64_t SeededRandom::next() {
  std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

}  // namespace platform
