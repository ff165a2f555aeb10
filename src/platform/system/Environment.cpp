/*
 * Notes what a variable held before it is first overwritten, in one map for the whole process, and
 * builds from that an environment with the overwrites undone.
 */
#include "platform/system/Environment.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include <unistd.h>

namespace platform {
namespace {

/// Each variable that the game set for itself, with the player's own value if there was one.
std::map<std::string, std::optional<std::string>, std::less<>>& setAlone() {
  static std::map<std::string, std::optional<std::string>, std::less<>> variables;
  return variables;
}

}  // namespace

void setForTheGameAlone(const char* name, const std::string& value) {
  // Only the first call notes the old value: a player's "2" set to "4" and then "8" stays noted as
  // "2".
  if (!setAlone().contains(name)) {
    const char* players = std::getenv(name);
    setAlone().emplace(name, players ? std::optional<std::string>(players) : std::nullopt);
  }
  ::setenv(name, value.c_str(), 1);
}

PlayersEnvironment::PlayersEnvironment() {
  for (char* const* variable = environ; *variable; ++variable) {
    const std::string_view entry = *variable;
    if (!setAlone().contains(entry.substr(0, entry.find('=')))) entries_.emplace_back(entry);
  }
  for (const auto& [name, players] : setAlone()) {
    if (players) entries_.push_back(name + "=" + *players);
  }
  // Pointers are taken once entries_ is complete, as its growth could move the characters of short
  // strings.
  for (std::string& entry : entries_) pointers_.push_back(entry.data());
  pointers_.push_back(nullptr);
}

}  // namespace platform
