// Turns device ids into the digests that the server keeps of them. A device id has too few digits to hide in
// a plain hash, so the digests are keyed with a secret that lives in a file of its own beside the database.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/Database.h"

namespace server {

class DeviceKey {
public:
  static constexpr const char* kFileName = "devices.key";
  static constexpr std::size_t kBytes = 32;

  /// Reads the key kept in `folder` beside `database`, which holds a mark of it. A key is made only with a
  /// new database, or one that has keyed no device yet, and it is on the disk before the database relies on
  /// it. Without a folder the key lasts for the run. Throws std::runtime_error, naming the file and what to
  /// do, when the key is missing, damaged or another database's, or cannot be kept.
  DeviceKey(const std::optional<std::filesystem::path>& folder, Database& database);

  /// HMAC-SHA-256, in hexadecimal.
  std::string digestOf(std::string_view deviceId) const;

private:
  /// Whole or not at all, on the disk with its name when it returns.
  void write(const std::filesystem::path& file) const;

  std::array<unsigned char, kBytes> key_{};
};

}  // namespace server
