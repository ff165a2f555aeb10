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

  /// refuseIfShared for both.
  void refuseShared() const;
};

/// Throws std::runtime_error, with one line for the player that names the folder and what to do, where a user
/// other than the player and root owns `folder` or one above it, or could write to it: they could then read
/// or change what the game keeps there, or put a socket of their own in the place of the game's. What is not
/// there yet passes, as does a folder above that anyone may write to but that is sticky and root's, such as
/// /tmp.
void refuseIfShared(const std::filesystem::path& folder);

/// The baked "res" folder beside the folder of the running program.
/// Throws std::runtime_error, with one line for the player, when it is not there.
std::filesystem::path installedResources();

}  // namespace platform
