// Settings and counters kept in a folder's "settings.json", or another file, which is replaced whole on each
// change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stores/MemoryKeyValueStore.h"

namespace platform {

/// A damaged file is set aside and reads as empty, but for the values of `kept` that can still be read whole
/// from it. A file that is there but cannot be read is left as it is, and values last for the run, as they do
/// where nothing can be written. Each is said on the console, and by `trouble` for the player.
class FileKeyValueStore final : public MemoryKeyValueStore {
public:
  static constexpr std::string_view kSettings = "settings.json";

  explicit FileKeyValueStore(const std::filesystem::path& folder, std::string_view fileName = kSettings,
                             const std::vector<std::string>& kept = {});

  /// Nothing unless the text is a JSON object. Members of other types than the store's are left out.
  static std::optional<Values> parse(std::string_view text);
  /// Of the members named, those whose values stand whole in a text that is no JSON as a whole.
  static Values salvage(std::string_view damaged, const std::vector<std::string>& keys);

  /// What went wrong as the store was opened, in a line for the player; nothing if all is well.
  const std::optional<std::string>& trouble() const { return trouble_; }
  /// Why the last change could not be written, where `trouble` has not told it already, such as a disk that
  /// has become full; nothing once a change is written again. The file keeps what it held before.
  const std::optional<std::string>& unkept() const { return unkept_; }

private:
  struct Opened {
    Values values;
    std::optional<std::string> trouble;
    bool isLeftAlone = false;
  };

  FileKeyValueStore(std::filesystem::path file, Opened opened);
  static Opened open(const std::filesystem::path& file, const std::vector<std::string>& kept);

  void onChanged(const Values& values) override;

  std::filesystem::path file_;
  std::optional<std::string> trouble_;
  std::optional<std::string> unkept_;
  bool isLeftAlone_;  ///< The file is there but unread, so it is never written.
  bool warned_ = false;
  bool isToldUnwritable_ = false;
};

}  // namespace platform
