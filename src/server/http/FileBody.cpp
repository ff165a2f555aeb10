#include "server/http/FileBody.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

struct Identity {
  std::uint64_t size;
  std::uint64_t device;
  std::uint64_t inode;
  std::int64_t changed;
};

Identity identityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_size), status.st_dev, status.st_ino,
          status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

class OpenFile {
public:
  explicit OpenFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<Identity> identity() const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return identityOf(status);
  }
  int fd() const { return fd_; }

private:
  int fd_;
};

}  // namespace

std::optional<FileBody> FileBody::of(const std::filesystem::path& path) {
  const auto identity = OpenFile(path).identity();
  if (!identity) return std::nullopt;
  FileBody body;
  body.path_ = path;
  body.size_ = identity->size;
  body.device_ = identity->device;
  body.inode_ = identity->inode;
  body.changed_ = identity->changed;
  return body;
}

std::optional<std::size_t> FileBody::read(std::uint64_t offset, std::span<char> into) const {
  const OpenFile file(path_);
  const auto identity = file.identity();
  if (!identity || identity->size != size_ || identity->device != device_ || identity->inode != inode_ ||
      identity->changed != changed_)
    return std::nullopt;
  std::size_t filled = 0;
  while (filled < into.size() && offset + filled < size_) {
    const ssize_t count =
        ::pread(file.fd(), into.data() + filled, into.size() - filled, static_cast<off_t>(offset + filled));
    if (count <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

}  // namespace server
