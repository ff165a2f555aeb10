// The game's resources as an update will leave them, its fetched files over the installed ones, and the
// checks that they must pass before the game may use them: each changed file loads as the game will load
// it, and every name that a file of the set gives is found in the set. Each check is a job of its own, so
// that a work queue can do them side by side.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Names.h"
#include "platform/assets/CheckJobs.h"

namespace platform {

class UpdatedSet {
public:
  /// `sizes` holds every file of the set as it will stand, by its path within the folders.
  UpdatedSet(std::filesystem::path fetched, std::filesystem::path installed,
             std::map<std::string, std::size_t> sizes, std::vector<engine::TableColumn> tableNames);

  /// Whether the file gives names that its check looks for: layouts, tables and the frame index, sheets and
  /// effects, and fonts.
  static bool namesOthers(std::string_view path);

  /// Of the files that the update changes, which it has fetched.
  std::vector<CheckJob> loadChecks(const std::vector<std::string>& changed) const;
  std::vector<CheckJob> nameChecks() const;

private:
  std::filesystem::path newest(std::string_view path) const;

  std::filesystem::path fetched_;
  std::filesystem::path installed_;
  std::map<std::string, std::size_t> sizes_;
  std::vector<engine::TableColumn> tableNames_;
};

}  // namespace platform
