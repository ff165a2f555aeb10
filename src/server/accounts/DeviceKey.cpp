#include "server/accounts/DeviceKey.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

constexpr std::size_t kKeyBytes = 32;

std::string freshKey() {
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
    throw std::runtime_error("the system has no randomness to give");
  }
  return key;
}

std::system_error failure(const std::filesystem::path& file, const char* what) {
  return {errno, std::generic_category(), fmt::format("cannot {} {}", what, file.string())};
}

std::optional<std::string> readKey(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0 && errno == ENOENT) return std::nullopt;
  if (descriptor < 0) throw failure(file, "read");
  std::string key(kKeyBytes + 1, '\0');
  const ssize_t count = ::read(descriptor, key.data(), key.size());
  ::close(descriptor);
  // Another key would lock every guest out of their game, so a damaged one is never replaced here.
  if (count != static_cast<ssize_t>(kKeyBytes)) {
    throw std::runtime_error(fmt::format(
        "{} is damaged; put back a copy of it, or move it aside and sign guests in again with their accounts",
        file.string()));
  }
  key.resize(kKeyBytes);
  return key;
}

/// The key is whole in its file or not there at all, even when the machine stops halfway.
void writeKey(const std::filesystem::path& file, const std::string& key) {
  const std::filesystem::path draft = file.string() + ".new";
  const int descriptor =
      ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (descriptor < 0) throw failure(draft, "write");
  const bool isWritten = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 &&
                         ::write(descriptor, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                         ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (!isWritten || ::rename(draft.c_str(), file.c_str()) != 0) {
    const auto error = failure(file, "write");
    ::unlink(draft.c_str());
    throw error;
  }
}

}  // namespace

DeviceKey::DeviceKey(const std::optional<std::filesystem::path>& folder) {
  if (!folder) {
    key_ = freshKey();
    return;
  }
  const std::filesystem::path file = *folder / kFileName;
  if (auto kept = readKey(file)) {
    key_ = std::move(*kept);
    return;
  }
  key_ = freshKey();
  writeKey(file, key_);
}

std::string DeviceKey::digestOf(std::string_view deviceId) const {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
            reinterpret_cast<const unsigned char*>(deviceId.data()), deviceId.size(), digest.data(), &size)) {
    throw std::runtime_error("HMAC-SHA-256 is not available");
  }
  return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + size, ""));
}

}  // namespace server
