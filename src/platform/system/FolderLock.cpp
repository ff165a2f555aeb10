/*
 * Makes the folder if need be, then takes an exclusive flock on the folder itself, which adds no
 * file to it; closing the descriptor releases the lock.
 */
#include "platform/system/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/Files.h"

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder, IfTaken ifTaken) {
  error_ = makePrivateFolders(folder);
  if (error_) return;
  descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system that has no locks is used without them.
  const int mode = ifTaken == IfTaken::Wait ? LOCK_EX : LOCK_EX | LOCK_NB;
  // Under Fail, a taken lock gives EWOULDBLOCK; the descriptor stays open until the destructor.
  if (descriptor_ < 0 || (::flock(descriptor_, mode) != 0 && errno == EWOULDBLOCK)) {
    error_ = {errno, std::generic_category()};
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace platform
