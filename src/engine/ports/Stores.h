// The ports to what the device keeps between runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Settings and counters. A key that is absent, or holds another type, reads as the fallback.
class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  virtual bool getBool(std::string_view key, bool fallback) const = 0;
  virtual std::int64_t getInteger(std::string_view key, std::int64_t fallback) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  virtual void setInteger(std::string_view key, std::int64_t value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void remove(std::string_view key) = 0;
};

/// Protected storage for texts that hold a password.
class CredentialStore {
public:
  virtual ~CredentialStore() = default;

  virtual std::optional<std::string> read(std::string_view key) = 0;
  virtual void write(std::string_view key, std::string_view secret) = 0;
};

}  // namespace engine
