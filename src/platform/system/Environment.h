// The variables that the game sets for the libraries within it, kept from the programs that it starts.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// Sets a variable for the game's own libraries, such as the graphics driver, to read. Call it before any
/// thread is started, as another thread may be reading the environment meanwhile.
void setForTheGameAlone(const char* name, const std::string& value);

/// The environment as the player gave it, for a program that the game starts: what `setForTheGameAlone` set
/// is as it was before, or not there.
class PlayersEnvironment {
public:
  PlayersEnvironment();
  PlayersEnvironment(const PlayersEnvironment&) = delete;
  PlayersEnvironment& operator=(const PlayersEnvironment&) = delete;

  /// "NAME=value" each, ending in null, as `execve` and `posix_spawn` take it.
  char* const* variables() const { return pointers_.data(); }

private:
  std::vector<std::string> entries_;
  std::vector<char*> pointers_;
};

}  // namespace platform
