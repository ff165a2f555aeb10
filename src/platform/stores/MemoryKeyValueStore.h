// Settings and counters that last for the run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/ports/Stores.h"

namespace platform {

// Answers the typed getters and setters from one map of variants. A derived class can hook
// onChanged to act on changes, but cannot replace the getters, the setters or remove, which are
// final.
class MemoryKeyValueStore : public engine::KeyValueStore {
public:
  using Value = std::variant<bool, std::int64_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Starting values go in without a call to onChanged.
  explicit MemoryKeyValueStore(Values values = {}) : values_(std::move(values)) {}

  bool getBool(std::string_view key, bool fallback) const final { return get(key, fallback); }
  std::int64_t getInteger(std::string_view key, std::int64_t fallback) const final {
    return get(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback) const final {
    return get(key, std::string(fallback));
  }
  void setBool(std::string_view key, bool value) final { set(key, value); }
  void setInteger(std::string_view key, std::int64_t value) final { set(key, value); }
  void setString(std::string_view key, std::string_view value) final { set(key, std::string(value)); }
  void remove(std::string_view key) final;

private:
  // Runs after the map has changed, within the call that changed it.
  virtual void onChanged(const Values& /*values*/) {}

  template <class T>
  T get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    // A value held as another type counts as absent: getInteger with fallback 5 gives 5 where the
    // key holds a bool.
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }
  void set(std::string_view key, Value value);

  Values values_;
};

}  // namespace platform
