/*
 * Edits the map of values and hands the whole of it to onChanged, but only when an entry was
 * really added, altered or erased.
 */
#include "platform/stores/MemoryKeyValueStore.h"

namespace platform {

void MemoryKeyValueStore::remove(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) onChanged(values_);
}

void MemoryKeyValueStore::set(std::string_view key, Value value) {
  if (const auto found = values_.find(key); found != values_.end() && found->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  onChanged(values_);
}

}  // namespace platform
