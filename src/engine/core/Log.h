// The console: diagnostic lines, which go to standard error and never to a file.
#pragma once

#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
  logLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
