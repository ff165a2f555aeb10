// Turns device ids into the digests that the server keeps of them. A device id has too few digits to hide in
// a plain hash, so the digests are keyed with a secret that lives in a file of its own beside the database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class DeviceKey {
public:
  static constexpr const char* kFileName = "devices.key";

  /// Reads the key kept in `folder`, or makes one there. Without a folder the key lasts for the run.
  /// Throws std::runtime_error when the key cannot be kept, or its file is damaged.
  explicit DeviceKey(const std::optional<std::filesystem::path>& folder);

  /// HMAC-SHA-256, in hexadecimal.
  std::string digestOf(std::string_view deviceId) const;

private:
  std::string key_;
};

}  // namespace server
