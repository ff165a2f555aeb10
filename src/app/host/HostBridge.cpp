#include "app/host/HostBridge.h"

#include "engine/ports/Host.h"

namespace app {

std::optional<std::string> HostBridge::call(std::string_view method, const std::vector<std::string>& args) {
  return host_ ? host_->call(method, args) : std::nullopt;
}

bool HostBridge::callEntryPoint(std::string_view name, const std::string& argument) {
  const auto found = entryPoints_.find(name);
  if (found == entryPoints_.end()) return false;
  // Through a copy, as an entry point may open a view that binds the name anew.
  EntryPoint(found->second)(argument);
  return true;
}

void HostBridge::update(double seconds) {
  if (!host_) return;
  host_->update(seconds, [this](std::string_view name, const std::string& argument) {
    callEntryPoint(name, argument);
  });
}

}  // namespace app
