#include "base/PrivateFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

std::error_code lastError() {
  return {errno, std::generic_category()};
}

bool writeAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t count = ::write(descriptor, content.data(), content.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

std::error_code writeToDisk(const std::filesystem::path& path, std::string_view content) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
  if (descriptor < 0) return lastError();
  // A draft left over from a crash may have been made by an older version, open to others.
  const bool written =
      ::fchmod(descriptor, kPrivateFile) == 0 && writeAll(descriptor, content) && ::fsync(descriptor) == 0;
  const std::error_code error = written ? std::error_code() : lastError();
  if (::close(descriptor) != 0 && !error) return lastError();
  return error;
}

}  // namespace

std::error_code writePrivateFile(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path draft = file.string() + ".new";
  std::error_code error = writeToDisk(draft, content);
  if (!error && ::rename(draft.c_str(), file.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(draft.c_str());
    return error;
  }
  return syncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

std::error_code syncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return lastError();
  const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
  ::close(descriptor);
  return error;
}

}  // namespace base
