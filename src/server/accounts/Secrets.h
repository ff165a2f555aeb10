// Makes passwords and tokens, and the digests that are stored in their place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/frame/Random.h"

namespace server {

class Secrets {
public:
  /// A seed makes the secrets repeatable, and so fit for tests only.
  explicit Secrets(std::optional<std::uint64_t> seed);

  /// 128 random bits, in hexadecimal.
  std::string make();
  /// SHA-256. The secrets made here have too many random bits to be guessed, so a slow hash would add
  /// nothing; device ids have not, and are keyed instead (DeviceKey).
  static std::string digestOf(std::string_view secret);

private:
  std::optional<Random> seeded_;
};

}  // namespace server
