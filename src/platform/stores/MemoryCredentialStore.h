// Credentials that last for the run and never leave the process.
#pragma once

#include <map>

#include "engine/ports/Stores.h"

namespace platform {

class MemoryCredentialStore final : public engine::CredentialStore {
public:
  std::optional<std::string> read(std::string_view key) override {
    const auto found = secrets_.find(key);
    if (found == secrets_.end()) return std::nullopt;
    return found->second;
  }
  void write(std::string_view key, std::string_view secret) override { secrets_[std::string(key)] = secret; }

private:
  std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace platform
