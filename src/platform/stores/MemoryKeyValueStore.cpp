#include "platform/stores/MemoryKeyValueStore.h"

namespace platform {

void MemoryKeyValueStore::remove(std::string_view key) {
  if (mValues.erase(std::string(key)) > 0) onChanged(mValues);
}

void MemoryKeyValueStore::set(std::string_view key, Value value) {
  if (const auto found = mValues.find(key); found != mValues.end() && found->second == value) return;
  mValues.insert_or_assign(std::string(key), std::move(value));
  onChanged(mValues);
}

}  // namespace platform
