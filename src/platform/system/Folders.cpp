#include "platform/system/Folders.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// The conventions have a relative path ignored.
fs::path absoluteFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value == '/' ? value : "";
}

fs::path home() {
  if (fs::path folder = absoluteFromEnvironment("HOME"); !folder.empty()) return folder;
  const passwd* user = ::getpwuid(::getuid());
  return user ? fs::path(user->pw_dir) : fs::current_path();
}

fs::path gameFolder(const char* variable, const char* underHome) {
  const fs::path base = absoluteFromEnvironment(variable);
  return (base.empty() ? home() / underHome : base) / "spinhall";
}

/// Where the user's own group holds nobody else, as with a group made for each user, what it may do is
/// theirs.
bool isOwnGroup(gid_t group) {
  const passwd* user = ::getpwuid(::geteuid());
  if (!user || user->pw_gid != group) return false;
  const std::string name = user->pw_name;
  const struct group* entry = ::getgrgid(group);
  if (!entry || entry->gr_name != name) return false;
  for (char** member = entry->gr_mem; *member; ++member) {
    if (*member != name) return false;
  }
  return true;
}

bool othersMayWrite(const struct stat& status) {
  return (status.st_mode & S_IWOTH) != 0 || ((status.st_mode & S_IWGRP) != 0 && !isOwnGroup(status.st_gid));
}

std::string nameOf(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  return entry ? entry->pw_name : std::to_string(user);
}

/// Why another may change the folder, or the link, at `at`; nothing where none can.
std::optional<std::string> sharedAt(const fs::path& at, bool isAbove);

/// The last folder, or link, on the way from `folder` up that another may change, and why: what is to be done
/// about it comes first.
std::optional<std::string> sharedOnTheWay(const fs::path& folder) {
  std::optional<std::string> shared;
  bool isAbove = false;
  for (fs::path at = folder;; at = at.parent_path(), isAbove = true) {
    if (auto here = sharedAt(at, isAbove)) shared = std::move(here);
    if (!at.has_relative_path()) return shared;
  }
}

std::optional<std::string> sharedAt(const fs::path& at, bool isAbove) {
  struct stat status {};
  if (::lstat(at.c_str(), &status) != 0) return std::nullopt;
  if (status.st_uid != ::geteuid() && status.st_uid != 0) {
    return fmt::format(
        "{} belongs to another user, {}, who could read or change what the game keeps there; give "
        "a --data-dir of your own",
        at.string(), nameOf(status.st_uid));
  }
  // Where a link leads holds no more links: the way there is looked at as well.
  if (S_ISLNK(status.st_mode)) {
    std::error_code error;
    const fs::path target = fs::canonical(at, error);
    return error ? std::nullopt : sharedOnTheWay(target);
  }
  // A sticky folder keeps what is in it from others, but lets them put their own beside it.
  if (S_ISDIR(status.st_mode) && othersMayWrite(status) &&
      !(isAbove && status.st_uid == 0 && (status.st_mode & S_ISVTX) != 0)) {
    return fmt::format(
        "other users can write to {}, and so change what the game keeps there; take that from "
        "them (chmod go-w {}) or give a --data-dir of your own",
        at.string(), at.string());
  }
  return std::nullopt;
}

}  // namespace

void refuseIfShared(const fs::path& folder) {
  if (auto shared = sharedOnTheWay(fs::absolute(folder))) throw std::runtime_error(*shared);
}

UserFolders UserFolders::find(const fs::path& chosen) {
  if (!chosen.empty()) return {fs::absolute(chosen), fs::absolute(chosen), true};
  return {gameFolder("XDG_CONFIG_HOME", ".config"), gameFolder("XDG_DATA_HOME", ".local/share")};
}

void UserFolders::refuseShared() const {
  refuseIfShared(settings);
  refuseIfShared(data);
}

void UserFolders::keepOwnPrivate() const {
  if (isChosen) return;
  keepPrivate(settings);
  keepPrivate(data);
}

fs::path installedResources() {
  std::error_code error;
  fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "res";
  if (!fs::is_directory(folder / "gres", error)) {
    throw std::runtime_error("there are no baked resources in " + folder.string() + "; ./play builds them");
  }
  return folder;
}

}  // namespace platform
