/*
 * Checks an address, then starts the opener program on it as a process of its own and returns
 * without waiting; a refused address or a failed start only leaves a line in the log.
 */
#include "platform/system/SystemBrowser.h"

#include <algorithm>
#include <array>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/system/Environment.h"

namespace platform {
namespace {

// The characters are compared as unsigned, so that bytes above 127 do not count as negative and so
// as control characters.
bool isWebAddress(std::string_view url) {
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char c) { return c <= ' '; });
}

}  // namespace

void SystemBrowser::open(const std::string& url) {
  if (!isWebAddress(url)) return engine::log("Not opened, as it is no web address: {}", url);

  // The browser may outlive the game, and must not keep its sockets and locks.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  std::string address = url;
  // The arguments must be writable, hence the copy of the address, and end with a null.
  const std::array<char*, 3> arguments{opener_.data(), address.data(), nullptr};
  const PlayersEnvironment environment;
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, opener_.c_str(), &actions, nullptr, arguments.data(), environment.variables());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return engine::log("No browser could be started ({} is missing); visit {}", opener_, url);
  // An ended child stays a zombie until it is waited for. The thread holds only the process id, so
  // it may outlive this object.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}

}  // namespace platform
