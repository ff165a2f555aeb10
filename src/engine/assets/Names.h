// How the game finds a resource by the name that a layout, a table or another resource gives it, and the
// check that every name of a whole set of resources is found in it. An update is checked with this before it
// is put to use, so that it cannot leave the game with pictures, fonts or effects that are named and nowhere
// to be had.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameMap.h"

namespace engine {

/// A picture is named by its path, or by a frame's name, which has no "/".
constexpr bool isFrameName(std::string_view name) {
  return name.find('/') == std::string_view::npos;
}

/// The file of the first root that holds the path; nothing for a path that would leave the roots.
std::optional<std::filesystem::path> findIn(const std::vector<std::filesystem::path>& roots,
                                            std::string_view path);

/// Whether a table's text names a resource: by its ending, in any case.
bool looksLikeResource(std::string_view text);

/// How the game finds what one column of a table names: it puts `folder` before the text and looks the
/// result up as a picture, a frame or a path. `column` is the member of a row, or a dotted path through
/// members that hold objects or lists of them, such as "element.icon_str"; "*" stands for any member.
/// A text of a column that is not listed is looked up as it stands, if it ends as a resource does.
struct TableColumn {
  std::string table;  ///< Its path within the resources.
  std::string column;
  std::string folder;
  /// Where the text is a stem that the game completes, such as pages numbered from 1, the names that it
  /// makes of it; they are looked up in place of the text, an empty one too.
  std::function<std::vector<std::string>(std::string_view stem)> completions;
};

/// A name that a file of the set gives and that the set does not hold.
struct MissingName {
  std::string file;
  std::string name;
};

/// The set of resources as it stands in its roots, the first holding what lies over the others. Each file is
/// checked alone, so that files may be checked side by side; the checks only read.
class NameCheck {
public:
  /// The frame index is read from the roots; `columns` tell how the game reads the tables' names.
  NameCheck(std::vector<std::filesystem::path> roots, std::vector<TableColumn> columns);

  /// Every name that the file gives, if it is a layout, the frame index, a sprite sheet, a bitmap font, a
  /// particle effect or a table: the first that is not found. A file that does not read as its kind names
  /// nothing here; whether it loads is another check.
  std::optional<MissingName> check(const std::string& file) const;

private:
  bool hasFile(std::string_view path) const { return findIn(roots_, path).has_value(); }
  bool hasPicture(std::string_view name) const;
  std::optional<std::string> missingFromText(std::string_view table, const std::string& column,
                                             std::string_view text) const;
  std::optional<std::string> missingFromLayout(std::string_view content) const;
  std::optional<std::string> missingFromIndex() const;
  std::optional<std::string> missingFromSheet(const std::string& file, std::string_view content) const;
  std::optional<std::string> missingFromTable(const std::string& file, std::string_view content) const;

  std::vector<std::filesystem::path> roots_;
  std::vector<TableColumn> columns_;
  std::set<std::string, std::less<>> sheets_;
  NameMap<std::string> sheetOfFrame_;
};

}  // namespace engine
