#include "platform/system/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder, IfTaken ifTaken) {
  std::filesystem::create_directories(folder, mError);
  if (mError) return;
  mDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system that has no locks is used without them.
  const int mode = ifTaken == IfTaken::Wait ? LOCK_EX : LOCK_EX | LOCK_NB;
  if (mDescriptor < 0 || (::flock(mDescriptor, mode) != 0 && errno == EWOULDBLOCK)) {
    mError = {errno, std::generic_category()};
  }
}

FolderLock::~FolderLock() {
  if (mDescriptor >= 0) ::close(mDescriptor);
}

}  // namespace platform
