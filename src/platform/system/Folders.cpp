#include "platform/system/Folders.h"

#include <cstdlib>
#include <stdexcept>

#include <pwd.h>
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

}  // namespace

UserFolders UserFolders::find(const fs::path& chosen) {
  if (!chosen.empty()) return {fs::absolute(chosen), fs::absolute(chosen), true};
  return {gameFolder("XDG_CONFIG_HOME", ".config"), gameFolder("XDG_DATA_HOME", ".local/share")};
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
