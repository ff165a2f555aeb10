#include "platform/system/Files.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/FolderLock.h"
#include "platform/system/Owned.h"

namespace platform {
namespace {

using File = Owned<std::FILE, std::fclose>;

std::error_code writeToDisk(const std::filesystem::path& path, std::string_view content) {
  const File file(std::fopen(path.c_str(), "wbe"));
  if (file) ::fchmod(::fileno(file.get()), S_IRUSR | S_IWUSR);
  const bool written = file &&
                       (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
                       std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
  return written ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file) {
  const File stream(std::fopen(file.c_str(), "rbe"));
  if (!stream) return std::nullopt;
  std::string content;
  std::array<char, 65536> block;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), stream.get())) {
    content.append(block.data(), count);
  }
  if (std::ferror(stream.get())) return std::nullopt;
  return content;
}

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  const FolderLock lock(file.has_parent_path() ? file.parent_path() : ".", FolderLock::IfTaken::Wait);
  if (lock.error()) return lock.error();

  const std::filesystem::path draft = file.string() + ".new";
  std::error_code error = writeToDisk(draft, content);
  if (!error) std::filesystem::rename(draft, file, error);
  if (error) ::unlink(draft.c_str());
  return error;
}

}  // namespace platform
