// Where the game's own server listens: a Unix socket beside the players, in a folder that only the player may
// enter, so that no other user can reach it at all. Where that path is too long for a socket, it is in a
// spare folder of its own, private too, which goes when the game ends; the server's folder remembers it, so
// that a start after a crash takes it again rather than leave it behind.
#pragma once

#include <filesystem>

namespace programs {

class OwnSocket {
public:
  /// Throws std::system_error where no spare folder can be made.
  explicit OwnSocket(const std::filesystem::path& serverFolder);
  OwnSocket(const OwnSocket&) = delete;
  OwnSocket& operator=(const OwnSocket&) = delete;
  ~OwnSocket();

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
  std::filesystem::path folder_;  ///< The spare folder, where one is used.
  std::filesystem::path record_;  ///< Where its name is kept.
};

}  // namespace programs
