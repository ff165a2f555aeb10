// Settings and counters kept in a folder's "settings.json", which is replaced whole on each change.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/stores/MemoryKeyValueStore.h"

namespace platform {

/// A damaged file is set aside and reads as empty. Where nothing can be written, values last for the run.
class FileKeyValueStore final : public MemoryKeyValueStore {
public:
  explicit FileKeyValueStore(const std::filesystem::path& folder);

  /// Nothing unless the text is a JSON object. Members of other types than the store's are left out.
  static std::optional<Values> parse(std::string_view text);

private:
  void onChanged(const Values& values) override;

  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace platform
