// Where the game finds its resources and keeps what is the player's.
#pragma once

#include <filesystem>

namespace platform {

struct UserFolders {
  std::filesystem::path settings;
  std::filesystem::path data;

  /// True for a folder that the player chose, which may hold more than the game's files.
  bool isChosen = false;

  /// Both are `chosen` unless that is empty; then they follow the XDG conventions. They need not exist yet.
  static UserFolders find(const std::filesystem::path& chosen = {});

  /// Closes the game's own folders to other users, as older versions left them; a chosen one stays as it is.
  void keepOwnPrivate() const;
};

/// The baked "res" folder beside the folder of the running program.
/// Throws std::runtime_error, with one line for the player, when it is not there.
std::filesystem::path installedResources();

}  // namespace platform
