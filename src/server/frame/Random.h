// The dice of the games: SplitMix64, whose draws for a seed are the same with every compiler.
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace server {

class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t bits() {
    std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
  }

  /// From 0 to `count` - 1, all equally likely. `count` is at least 1.
  template <class Whole>
  Whole below(Whole count) {
    const auto span = static_cast<std::uint64_t>(count);
    std::uint64_t draw = bits();
    // The last, incomplete run of `span` values would favour the low results.
    while (draw - draw % span > std::numeric_limits<std::uint64_t>::max() - (span - 1)) draw = bits();
    return static_cast<Whole>(draw % span);
  }

  /// Both ends included.
  template <class Whole>
  Whole between(Whole least, Whole most) {
    return least + below<Whole>(most - least + 1);
  }

  /// From 0 up to, but never, 1.
  double fraction() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
  bool chance(double probability) { return fraction() < probability; }

  /// The list is not empty.
  const auto& pick(const auto& list) { return list[below(std::size(list))]; }

  void shuffle(auto& list) {
    for (auto left = std::size(list); left > 1; --left) std::swap(list[left - 1], list[below(left)]);
  }

private:
  std::uint64_t state_;
};

}  // namespace server
