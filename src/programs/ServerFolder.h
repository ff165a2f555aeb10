// The local server's data folder, held for sole use (the rooms live partly in memory, so it cannot be shared)
// and closed to other users.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/system/Files.h"
#include "platform/system/FolderLock.h"

namespace programs {

class ServerFolder {
public:
  explicit ServerFolder(const std::filesystem::path& data)
      : path_(data / "server"), lock_(path_, platform::FolderLock::IfTaken::Fail) {
    if (lock_.error() == std::errc::operation_would_block) {
      throw std::runtime_error("another running copy is using " + path_.string() +
                               "; close it, or give this one a --data-dir");
    }
    if (lock_.error()) throw std::system_error(lock_.error(), "cannot keep players in " + path_.string());
    // Everything in it is the server's, and older versions left it open to other users.
    platform::keepPrivate(path_);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path_, error), end; entry != end; entry.increment(error)) {
      platform::keepPrivate(entry->path());
    }
  }

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
  platform::FolderLock lock_;
};

}  // namespace programs
