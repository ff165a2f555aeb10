// Where the game finds its resources and keeps what is the player's.
#pragma once

#include <filesystem>

namespace platform {

struct UserFolders {
  std::filesystem::path settings;
  std::filesystem::path data;

  /// Both are `chosen` unless that is empty; then they follow the XDG conventions. They need not exist yet.
  static UserFolders find(const std::filesystem::path& chosen = {});
};

/// The baked "res" folder beside the folder of the running program.
/// Throws std::runtime_error, with one line for the player, when it is not there.
std::filesystem::path installedResources();

}  // namespace platform
