// The server's SQLite database. Values only ever reach it as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// What cannot be kept because the disk that holds the folder is full. What was kept before stays whole, and
/// nothing of what failed is kept: it may be tried again once there is room.
class StorageFull : public std::runtime_error {
public:
  explicit StorageFull(const std::filesystem::path& folder);
};

/// SQL that is known when the program is compiled, and so cannot hold anything a client sent.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

using SqlValue = std::variant<std::int64_t, std::string>;

/// One row of a result. NULL reads as 0.
struct Row {
  std::vector<SqlValue> columns;

  std::int64_t integer(std::size_t column) const { return std::get<std::int64_t>(columns.at(column)); }
  const std::string& text(std::size_t column) const { return std::get<std::string>(columns.at(column)); }
};

/// What a database of the server holds, and the mark that tells it as the server's.
struct Schema {
  std::int32_t applicationId = 0;
  std::int32_t version = 0;
  std::span<const Sql> tables;              ///< Every table and index, which the features make.
  std::span<const char* const> keptTables;  ///< Those that every version has kept.
};

/// Every failure throws std::runtime_error, StorageFull on a full disk. The values, whole numbers and texts,
/// fill the "?" in order.
class Database {
public:
  /// Without a file the database lives in memory. A file that exists is checked by reading alone, so that it
  /// and its journals stay as they were, mode included, and refused (std::runtime_error, naming it and what
  /// to do) if it is damaged, lacks the kept tables, or is not the server's: another mark, or no mark and
  /// tables that are not the server's. Only a file that passes is opened for writing and closed to other
  /// users; one of an older version, which had no mark, is marked. A new file is made under a draft name
  /// until `settle`.
  Database(const std::optional<std::filesystem::path>& file, const Schema& schema);

  /// Made by this run, so that nothing in it was kept before.
  bool isNew() const { return isNew_; }
  /// The file, for messages.
  std::string name() const;

  /// Gives a new database its own name, once it holds what makes it whole. Until then a crash leaves only a
  /// draft, which is never taken for the players' file, and is made again.
  void settle();

  /// Any number of statements without parameters, such as a feature's CREATE TABLE IF NOT EXISTS.
  void execute(Sql script);

  std::vector<Row> rows(Sql sql, const auto&... values) { return perform(sql, {toValue(values)...}); }

  std::optional<Row> row(Sql sql, const auto&... values) {
    auto found = rows(sql, values...);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
  }

  /// The first column of the first row.
  std::optional<std::int64_t> integer(Sql sql, const auto&... values) {
    const auto found = row(sql, values...);
    if (!found) return std::nullopt;
    return found->integer(0);
  }

  /// Gives the number of rows changed.
  int run(Sql sql, const auto&... values) {
    rows(sql, values...);
    return changedRows();
  }

  /// Gives the new row's id.
  std::int64_t insert(Sql sql, const auto&... values) {
    rows(sql, values...);
    return lastRowId();
  }

  /// Keeps all that `work` changes, or none of it if it throws.
  void transact(const std::function<void()>& work);

private:
  struct Closer {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  static SqlValue toValue(std::int64_t value) { return value; }
  static SqlValue toValue(std::string_view value) { return std::string(value); }

  std::vector<Row> perform(Sql sql, const std::vector<SqlValue>& values);
  sqlite3_stmt* prepare(Sql sql);
  void check(int result) const;
  [[noreturn]] static void failedToKeep(std::error_code error, const std::filesystem::path& file);
  int changedRows() const;
  std::int64_t lastRowId() const;

  void open(const std::filesystem::path& file, int flags, const char* vfs = nullptr);
  void checkWhole();
  void checkKept(std::span<const char* const> keptTables);
  void checkOwner(const Schema& schema);
  void mark(const Schema& schema);
  void writeAhead();
  std::string damaged() const;

  std::unique_ptr<sqlite3, Closer> connection_;
  /// Where a new database goes once it is settled.
  std::optional<std::filesystem::path> settledFile_;
  bool isNew_ = false;
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> prepared_;
};

}  // namespace server
