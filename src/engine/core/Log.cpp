#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void logLine(std::string_view line) {
  // A closed or full console is no reason to stop the game, so the result is not looked at.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
