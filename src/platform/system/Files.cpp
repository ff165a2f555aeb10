#include "platform/system/Files.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Owned.h"

namespace platform {
namespace {

using File = Owned<std::FILE, std::fclose>;

constexpr mode_t kOwnerOnly = S_IRWXU;

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code* error) {
  const auto failed = [error] {
    if (error) *error = {errno, std::generic_category()};
    return std::nullopt;
  };
  const File stream(std::fopen(file.c_str(), "rbe"));
  if (!stream) return failed();
  std::string content;
  std::array<char, 65536> block;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), stream.get())) {
    content.append(block.data(), count);
  }
  // A folder opens, and fails only here.
  if (std::ferror(stream.get())) return failed();
  if (error) error->clear();
  return content;
}

std::error_code makePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& step : folder) {
    made /= step;
    if (::mkdir(made.c_str(), kOwnerOnly) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

void keepPrivate(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) return;
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(path.c_str(), status.st_mode & kOwnerOnly);
}

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // Copies of the game share the settings' folder, and so the draft's name.
  const FolderLock lock(file.has_parent_path() ? file.parent_path() : ".", FolderLock::IfTaken::Wait);
  if (lock.error()) return lock.error();
  return base::writePrivateFile(file, content);
}

}  // namespace platform
