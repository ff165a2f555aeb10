// Settings and counters kept in a folder's "settings.json", or another file, which is replaced whole on each
// change.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stores/MemoryKeyValueStore.h"

namespace platform {

/// A damaged file is set aside and reads as empty, but for the values of `kept` that can still be read whole
/// from it. A file that is there but cannot be read is left as it is, and values last for the run, as they do
/// where nothing can be written; so is anything but a plain file, or one larger than `kLargestFile`. Each is
/// said on the console, and by `trouble` for the player. Where the file is a link, the file it leads to is
/// read, set aside and written, and the link stays.
class FileKeyValueStore final : public MemoryKeyValueStore {
public:
  static constexpr std::string_view kSettings = "settings.json";
  /// Far more than the store ever holds: a larger file is not read, as one that cannot be read.
  static constexpr std::size_t kLargestFile = 64 * 1024;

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
    std::filesystem::path file;
    std::filesystem::path target;
    Values values;
    std::optional<std::string> trouble;
    bool isLeftAlone = false;
  };

  explicit FileKeyValueStore(Opened opened);
  static Opened open(const std::filesystem::path& file, const std::vector<std::string>& kept);

  void onChanged(const Values& values) override;

  std::filesystem::path file_;
  std::filesystem::path target_;  ///< The file, or where the link that it is leads.
  std::optional<std::string> trouble_;
  std::optional<std::string> unkept_;
  bool isLeftAlone_;  ///< The file is there but unread, so it is never written.
  bool warned_ = false;
  bool isToldUnwritable_ = false;
};

}  // namespace platform
