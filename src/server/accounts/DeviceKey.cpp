#include "server/accounts/DeviceKey.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "server/store/Schema.h"

namespace server {
namespace {

/// What the database keeps of its key: a digest under it, which tells the key that belongs to it from any
/// other and gives nothing of it away.
constexpr std::string_view kMarkText = "the key of this database";

enum class Found { Whole, Missing, Damaged };

Found readKey(const std::filesystem::path& file, std::array<unsigned char, DeviceKey::kBytes>& key) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0 && errno == ENOENT) return Found::Missing;
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
  // One byte more than a key, to see that there is no more.
  std::array<unsigned char, DeviceKey::kBytes + 1> read{};
  const ssize_t count = ::read(descriptor, read.data(), read.size());
  ::close(descriptor);
  if (count != static_cast<ssize_t>(key.size())) return Found::Damaged;
  std::copy_n(read.begin(), key.size(), key.begin());
  return Found::Whole;
}

// Another key would lock every guest out of their game, so none is ever made in place of the one that the
// database relies on.
std::runtime_error refusal(const std::filesystem::path& file, std::string_view state,
                           const Database& database) {
  return std::runtime_error(
      fmt::format("{} {}; put back the copy kept with {}, or move both aside to start with no players",
                  file.string(), state, std::filesystem::path(database.name()).filename().string()));
}

}  // namespace

DeviceKey::DeviceKey(const std::optional<std::filesystem::path>& folder, Database& database) {
  database.execute(schema::kDeviceKey);
  const auto mark = database.row("SELECT mark FROM device_key");
  const std::filesystem::path file = folder ? *folder / kFileName : std::filesystem::path();
  switch (folder ? readKey(file, key_) : Found::Missing) {
    case Found::Whole: break;
    case Found::Damaged: throw refusal(file, "is damaged", database);
    case Found::Missing:
      // A database that holds devices relies on its key, marked or not: older versions kept no mark.
      if (folder && !database.isNew() && (mark || database.row("SELECT 1 FROM devices LIMIT 1")))
        throw refusal(file, "is missing", database);
      if (RAND_bytes(key_.data(), static_cast<int>(key_.size())) != 1)
        throw std::runtime_error("the system has no randomness to give");
      if (folder) write(file);
  }
  if (!mark) {
    database.run("INSERT INTO device_key VALUES (?)", digestOf(kMarkText));
  } else if (mark->text(0) != digestOf(kMarkText)) {
    throw refusal(file, "belongs to another database", database);
  }
}

void DeviceKey::write(const std::filesystem::path& file) const {
  const std::string_view bytes(reinterpret_cast<const char*>(key_.data()), key_.size());
  if (const auto error = base::writePrivateFile(file, bytes)) {
    if (base::isNoRoom(error)) throw StorageFull(file.parent_path());
    throw std::system_error(error, "cannot write " + file.string());
  }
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
