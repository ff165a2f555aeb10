#include "server/accounts/Secrets.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace server {

// The secrets have a stream of their own, so that signing in does not change how the games fall.
Secrets::Secrets(std::optional<std::uint64_t> seed) {
  if (seed) seeded_.emplace(~*seed);
}

std::string Secrets::make() {
  std::array<unsigned char, 16> bytes{};
  if (seeded_) {
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(seeded_->bits());
  } else if (RAND_bytes(bytes.data(), bytes.size()) != 1) {
    throw std::runtime_error("the system has no randomness to give");
  }
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Secrets::digestOf(std::string_view secret) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  if (!SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data())) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace server
