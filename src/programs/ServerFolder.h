// The local server's data folder, held for sole use (the rooms live partly in memory, so it cannot be shared)
// and closed to other users.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/system/Files.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Folders.h"
#include "server/frame/Options.h"

namespace programs {

/// Another copy of the game or the server holds the folder.
class FolderTaken : public std::runtime_error {
public:
  explicit FolderTaken(const std::filesystem::path& folder)
      : runtime_error(explain(folder, "")), folder_(folder) {}

  /// The message, with what was done about the other copy.
  std::string explain(std::string_view deed) const { return explain(folder_, deed); }

private:
  static std::string explain(const std::filesystem::path& folder, std::string_view deed) {
    return "another running copy is using " + folder.string() + std::string(deed) +
           "; close it, or give this one a --data-dir";
  }

  std::filesystem::path folder_;
};

class ServerFolder {
public:
  explicit ServerFolder(const std::filesystem::path& data)
      : path_(refusedIfShared(data / "server")), lock_(path_, platform::FolderLock::IfTaken::Fail) {
    if (lock_.error() == std::errc::operation_would_block) throw FolderTaken(path_);
    if (lock_.error()) throw std::system_error(lock_.error(), "cannot keep players in " + path_.string());
    // Everything in it is the server's, and older versions left it open to other users. The players' file,
    // with its journals, is the server's only once its checks have passed: it closes them then.
    platform::keepPrivate(path_);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path_, error), end; entry != end; entry.increment(error)) {
      if (!entry->path().filename().string().starts_with(server::kDatabaseFile))
        platform::keepPrivate(entry->path());
    }
  }

  const std::filesystem::path& path() const { return path_; }

private:
  /// Before the lock, which makes what is missing.
  static std::filesystem::path refusedIfShared(std::filesystem::path folder) {
    platform::refuseIfShared(folder);
    return folder;
  }

  std::filesystem::path path_;
  platform::FolderLock lock_;
};

}  // namespace programs
