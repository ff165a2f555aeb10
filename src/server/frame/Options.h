// What a server is given when it starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The players' database in the data folder. Its journals are named after it.
inline constexpr std::string_view kDatabaseFile = "server.sqlite";

struct Options {
  /// Created if it is missing. Without one, everything is kept in memory.
  std::optional<std::filesystem::path> dataFolder;
  /// The baked resources.
  std::filesystem::path resFolder = "res";
  /// The same seed, clock and orders give the same replies, passwords and tokens included.
  std::optional<std::uint64_t> seed;
  /// Milliseconds since the epoch. Without one, the system's clock.
  std::function<std::int64_t()> clock;
  /// What the addresses handed out begin with. It ends in "/".
  std::string baseAddress = "http://127.0.0.1/";
};

}  // namespace server
