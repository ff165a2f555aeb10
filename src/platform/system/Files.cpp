/*
 * Reads plain files whole up to a size limit, replaces their content under the folder's lock,
 * follows links one by one, and makes or narrows folders and files for their owner alone. Failures
 * to read, write or make folders come back as error codes, either the system's or a FileError of
 * the category defined here. Writing goes through FolderLock, whose constructor calls
 * makePrivateFolders before it locks, so that function must not take such a lock itself.
 */
#include "platform/system/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "platform/system/FolderLock.h"

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

/// More than a path could ever need, as the system counts them.
constexpr int kMostLinks = 40;

class FileErrors final : public std::error_category {
public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int code) const override {
    switch (static_cast<FileError>(code)) {
      case FileError::NotAPlainFile: return "it is no plain file";
      case FileError::TooLarge: return "it is far larger than the game ever makes it";
    }
    return "unknown";
  }
};

// Closes the file on every way out of readFile; a negative number, from a failed open, is left
// alone.
class Descriptor {
public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

private:
  int descriptor_;
};

// A folder gets the system's own code; pipes, devices and sockets are reported as NotAPlainFile.
std::error_code kindError(const struct stat& status) {
  return S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                 : make_error_code(FileError::NotAPlainFile);
}

std::error_code lastError() {
  return {errno, std::generic_category()};
}

}  // namespace

std::error_code make_error_code(FileError error) {
  // An error_code holds only a pointer to its category and is compared by that address, so there
  // must be one object that outlives them.
  static const FileErrors category;
  return {static_cast<int>(error), category};
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code* error,
                                    std::size_t largest) {
  const auto failed = [error](std::error_code why) {
    if (error) *error = why;
    return std::nullopt;
  };
  // Opening a device may do something of its own, so it is not even opened; the second look sees what was
  // put in the file's place meanwhile. Without blocking, a pipe opens at once.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return failed(lastError());
  if (!S_ISREG(status.st_mode)) return failed(kindError(status));
  const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (descriptor.get() < 0 || ::fstat(descriptor.get(), &status) != 0) return failed(lastError());
  if (!S_ISREG(status.st_mode)) return failed(kindError(status));
  if (static_cast<std::uintmax_t>(status.st_size) > largest) return failed(FileError::TooLarge);

  std::string content;
  std::array<char, 65536> block;
  // The size is only what the file held when it was looked at, and some files say none.
  while (true) {
    // At the limit one byte more is asked for, since a read of zero bytes would look like the end.
    // With `largest` 100 and 100 bytes held, a count of 0 means that the file fits, and 1 that it
    // is too large.
    const std::size_t room = largest - content.size();
    const ssize_t count =
        ::read(descriptor.get(), block.data(), std::min(block.size(), room == 0 ? 1 : room));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failed(lastError());
    if (count == 0) break;
    if (room == 0) return failed(FileError::TooLarge);
    content.append(block.data(), static_cast<std::size_t>(count));
  }
  if (error) error->clear();
  return content;
}

std::filesystem::path linkedFile(const std::filesystem::path& file) {
  std::filesystem::path named = file;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(named, error);
    if (error) return named;
    // A relative target counts from the link's own folder: "/a/b" leading to "../c" becomes
    // "/a/../c".
    named = target.is_absolute() ? target : named.parent_path() / target;
  }
  return file;
}

std::error_code makePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& step : folder) {
    made /= step;
    if (::mkdir(made.c_str(), kOwnerOnly) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  }
  std::error_code error;
  // EEXIST was let pass above, and a plain file at the last step gives it too.
  if (!std::filesystem::is_directory(folder, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

void keepPrivate(const std::filesystem::path& path) {
  struct stat status {};
  // chmod follows links, so a link is passed over rather than changing what it leads to.
  if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) return;
  // For instance, 0755 becomes 0700 and 0644 becomes 0600.
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(path.c_str(), status.st_mode & kOwnerOnly);
}

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // Copies of the game share the settings' folder, and so the draft's name.
  const FolderLock lock(file.has_parent_path() ? file.parent_path() : ".", FolderLock::IfTaken::Wait);
  if (lock.error()) return lock.error();
  return base::writePrivateFile(file, content);
}

}  // namespace platform
