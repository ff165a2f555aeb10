#include "base/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace base {
namespace {

/// The bus library's own word for "there is none, do not look for one".
constexpr const char* kNoBus = "disabled:";

}  // namespace

bool hasSessionBus() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
    return std::string_view(address) != kNoBus;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

void doWithoutStartingASessionBus() {
  // Once said, it is not said again: the environment is best left alone once other threads may read it.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !hasSessionBus())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

}  // namespace base
