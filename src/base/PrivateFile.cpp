/*
 * Writes to a draft named after the file with ".new" added, and renames it over the file once its
 * content is on the disk. The first error is kept and turns the later steps off, so a failed draft
 * never replaces the file.
 */
#include "base/PrivateFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

// Must be called right after the failed call, before another one can change errno.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

// The system may take only part of the content, so the rest is offered again; a call broken off by
// a signal is simply repeated.
bool writeAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t count = ::write(descriptor, content.data(), content.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

bool isNoRoom(std::error_code error) {
  return error == std::errc::no_space_on_device || error == std::error_code(EDQUOT, std::generic_category());
}

std::error_code writePrivateFile(const std::filesystem::path& file, std::string_view content) {
  PrivateFileWriter writer(file);
  writer.write(content);
  return writer.finish();
}

PrivateFileWriter::PrivateFileWriter(std::filesystem::path file)
    : file_(std::move(file)), draft_(file_.string() + ".new") {
  // O_NOFOLLOW makes the open fail if the draft's name is a symbolic link, instead of writing to
  // the link's target.
  descriptor_ = ::open(draft_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
  // A draft left over from a crash may have been made by an older version, open to others.
  if (descriptor_ < 0 || ::fchmod(descriptor_, kPrivateFile) != 0) error_ = lastError();
}

PrivateFileWriter::~PrivateFileWriter() {
  // After finish the descriptor is -1, and there is nothing left to clear away.
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  ::unlink(draft_.c_str());
}

bool PrivateFileWriter::write(std::string_view piece) {
  if (!error_ && !writeAll(descriptor_, piece)) error_ = lastError();
  return !error_;
}

std::error_code PrivateFileWriter::finish() {
  // The content has to reach the disk before the rename, or a power cut could leave the file's
  // name on an incomplete draft.
  if (!error_ && ::fsync(descriptor_) != 0) error_ = lastError();
  // Closes even after an error, and sets -1 first so that the destructor doesn't close the
  // descriptor again.
  if (descriptor_ >= 0 && ::close(std::exchange(descriptor_, -1)) != 0 && !error_) error_ = lastError();
  if (!error_ && ::rename(draft_.c_str(), file_.c_str()) != 0) error_ = lastError();
  if (error_) {
    ::unlink(draft_.c_str());
    return error_;
  }
  // The new content is already in place here; an error now means only that the rename may not last
  // through a power cut. A bare file name has no parent, so the current folder is used.
  return syncFolder(file_.has_parent_path() ? file_.parent_path() : ".");
}

std::error_code syncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return lastError();
  // The error is read before close, which could overwrite errno.
  const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
  ::close(descriptor);
  return error;
}

}  // namespace base
