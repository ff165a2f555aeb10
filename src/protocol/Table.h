// Baked JSON tables, read into typed rows.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/Record.h"

namespace protocol {

/// Throws std::runtime_error, naming the file, when it is missing or is not JSON.
JsonDocument loadJson(const std::filesystem::path& file);

/// For a file that holds one record instead of a list of rows.
template <class T>
T loadRecord(const std::filesystem::path& file) {
  return decode<T>(loadJson(file).reader());
}

/// Rows in the order of their file. `Row` is a record; `find` needs it to have an `id`.
template <class Row>
class Table {
public:
  Table() = default;
  explicit Table(std::vector<Row> rows) : rows_(std::move(rows)) {}

  static Table load(const std::filesystem::path& file) { return Table(loadRecord<std::vector<Row>>(file)); }
  /// Text that is no list gives an empty table.
  static Table parse(std::string_view json) {
    return Table(fromJsonText<std::vector<Row>>(json).value_or(std::vector<Row>{}));
  }

  /// The first row with this id, or null.
  const Row* find(const auto& id) const {
    const auto found = std::ranges::find_if(rows_, [&id](const Row& row) { return row.id == id; });
    return found == rows_.end() ? nullptr : &*found;
  }

  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

private:
  std::vector<Row> rows_;
};

}  // namespace protocol
