// Where the game's own server listens: a Unix socket beside the players, in a folder that only the player may
// enter, so that no other user can reach it at all. Where that path is too long for a socket, it is in a
// private folder of its own, which goes when the game ends.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/un.h>

namespace programs {

class OwnSocket {
public:
  explicit OwnSocket(const std::filesystem::path& serverFolder)
      : path_(std::filesystem::absolute(serverFolder / kName)) {
    if (path_.native().size() < sizeof(sockaddr_un::sun_path)) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern =
        (runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::path("/tmp")) /
        "spinhall-XXXXXX";
    // Made for the owner alone.
    if (!::mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    folder_ = pattern;
    path_ = folder_ / kName;
  }
  OwnSocket(const OwnSocket&) = delete;
  OwnSocket& operator=(const OwnSocket&) = delete;
  ~OwnSocket() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  const std::filesystem::path& path() const { return path_; }

private:
  static constexpr const char* kName = "game.socket";

  std::filesystem::path path_;
  std::filesystem::path folder_;  ///< The private folder, where one was made.
};

}  // namespace programs
