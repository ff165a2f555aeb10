#include "programs/OwnSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "platform/system/Files.h"

namespace programs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "game.socket";
/// Beside the players, in the server's folder, which only one copy holds at a time.
constexpr const char* kRecord = "game.socket.folder";
constexpr std::string_view kPattern = "spinhall-XXXXXX";
/// Far longer than any path a socket can take.
constexpr std::size_t kLongestRecord = 4096;

bool fits(const fs::path& socket) {
  return socket.native().size() < sizeof(sockaddr_un::sun_path);
}

/// Where spare folders are made: the session's own folder, and /tmp where that is missing or too long.
std::vector<fs::path> placesForSpares() {
  std::vector<fs::path> places;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') {
    // Its parent is what a folder made in it names, without the ending slash.
    const fs::path folder = fs::path(runtime).lexically_normal();
    places.push_back(folder.has_filename() ? folder : folder.parent_path());
  }
  places.emplace_back("/tmp");
  std::erase_if(places, [](const fs::path& place) { return !fits(place / kPattern / kName); });
  return places;
}

/// Only a folder that this user made for the owner alone, in one of the places, is taken again: a record that
/// names something else, or a folder that someone else has made in its place since, is passed over.
bool isOwnSpare(const fs::path& folder, const std::vector<fs::path>& places) {
  if (std::ranges::find(places, folder.parent_path()) == places.end()) return false;
  const std::string name = folder.filename().string();
  if (name.size() != kPattern.size() || !name.starts_with(kPattern.substr(0, kPattern.find('X'))))
    return false;
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<fs::path> keptSpare(const fs::path& record, const std::vector<fs::path>& places) {
  const auto text = platform::readFile(record, nullptr, kLongestRecord);
  if (!text) return std::nullopt;
  const fs::path folder = text->substr(0, text->find('\n'));
  if (!isOwnSpare(folder, places)) return std::nullopt;
  return folder;
}

fs::path newSpare(const std::vector<fs::path>& places) {
  std::error_code error = std::make_error_code(std::errc::filename_too_long);
  fs::path tried = "/tmp";
  for (const fs::path& place : places) {
    // Made for the owner alone, under a name that nobody can foretell.
    std::string pattern = place / kPattern;
    if (::mkdtemp(pattern.data())) return pattern;
    error = {errno, std::generic_category()};
    tried = place;
  }
  throw std::system_error(error, "cannot make a folder for the game's socket in " + tried.string());
}

}  // namespace

OwnSocket::OwnSocket(const fs::path& serverFolder) : path_(fs::absolute(serverFolder / kName)) {
  if (fits(path_)) return;
  const std::vector<fs::path> places = placesForSpares();
  record_ = serverFolder / kRecord;
  if (auto kept = keptSpare(record_, places)) {
    folder_ = *kept;
  } else {
    folder_ = newSpare(places);
    // Without the record the game plays all the same; only a crash would then leave the folder behind.
    (void)base::writePrivateFile(record_, folder_.string() + "\n");
  }
  path_ = folder_ / kName;
}

OwnSocket::~OwnSocket() {
  if (folder_.empty()) return;
  std::error_code error;
  fs::remove_all(folder_, error);
  fs::remove(record_, error);
}

}  // namespace programs
