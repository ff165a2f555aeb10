#include "server/store/Database.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/PrivateFile.h"
#include "server/store/LookOnly.h"

namespace server {
namespace {

constexpr int kLongestLockWaitMs = 2000;
/// The size of a database up to which the start checks it fully. 10,000 players take 13 MB, which the full
/// check reads in about 37 ms (`check/full` in the benchmarks), so at this size it takes some 70 ms.
constexpr std::int64_t kFullCheckLimit = std::int64_t{24} << 20;

int bindValue(sqlite3_stmt* statement, int place, const SqlValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return sqlite3_bind_int64(statement, place, std::get<std::int64_t>(value));
  return sqlite3_bind_text64(statement, place, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Row readRow(sqlite3_stmt* statement) {
  Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row.columns.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
    } else {
      row.columns.emplace_back(std::int64_t{sqlite3_column_int64(statement, column)});
    }
  }
  return row;
}

std::string nameOf(sqlite3* connection) {
  const char* file = connection ? sqlite3_db_filename(connection, "main") : nullptr;
  return file && *file ? file : "the server's database";
}

bool isDamage(int result) {
  return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB;
}

/// SQLite gives its journals the database's mode, so a database made private keeps them private too.
void makePrivate(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (descriptor >= 0) ::close(descriptor);
}

/// A database that has passed its checks is the server's, and older versions left it open to other users.
void keepPrivate(const std::filesystem::path& file) {
  for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
    const std::string path = file.string() + ending;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
      continue;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(path.c_str(), status.st_mode & S_IRWXU);
  }
}

std::filesystem::path draftOf(const std::filesystem::path& file) {
  return file.string() + ".new";
}

}  // namespace

StorageFull::StorageFull(const std::filesystem::path& folder)
    : runtime_error(
          fmt::format("The disk that holds {} is full: make room on it, then try again", folder.string())) {}

void Database::Closer::operator()(sqlite3* connection) const {
  sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Database::Database(const std::optional<std::filesystem::path>& file, const Schema& schema) {
  if (!file) {
    isNew_ = true;
    open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return;
  }
  const std::filesystem::path whole = std::filesystem::absolute(*file);
  std::error_code error;
  if (std::filesystem::symlink_status(whole, error).type() != std::filesystem::file_type::not_found) {
    {
      // A refused file stays as it was, journals and mode included, and SQLite would play a journal back,
      // or take a write-ahead log into the file, as soon as it reads through a connection that may write.
      const LookOnly look;
      open(whole, SQLITE_OPEN_READWRITE, look.name());
      sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      checkWhole();
      checkOwner(schema);
      checkKept(schema.keptTables);
      prepared_.clear();
      connection_.reset();
    }
    keepPrivate(whole);
    open(whole, SQLITE_OPEN_READWRITE);
    mark(schema);
    writeAhead();
    return;
  }
  // A draft that is there was left by a crash while it was made, before anything relied on it. So a draft
  // needs no journal on disk; its commits wait for the disk, so that it is whole once it is settled.
  isNew_ = true;
  settledFile_ = whole;
  const std::filesystem::path draft = draftOf(whole);
  for (const char* ending : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(draft.string() + ending, error);
  makePrivate(draft);
  open(draft, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  execute("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = FULL");
  mark(schema);
}

std::string Database::name() const {
  return settledFile_ ? settledFile_->string() : nameOf(connection_.get());
}

void Database::settle() {
  if (!settledFile_) return;
  const std::filesystem::path file = *std::exchange(settledFile_, std::nullopt);
  prepared_.clear();
  connection_.reset();
  const std::filesystem::path draft = draftOf(file);
  if (::rename(draft.c_str(), file.c_str()) != 0) failedToKeep({errno, std::generic_category()}, file);
  if (const auto error = base::syncFolder(file.parent_path())) failedToKeep(error, file);
  open(file, SQLITE_OPEN_READWRITE);
  writeAhead();
}

void Database::open(const std::filesystem::path& file, int flags, const char* vfs) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &connection, flags, vfs);
  connection_.reset(connection);
  check(result);
  // SQLite makes do with reading a file that it cannot write, and then every order would fail.
  if (sqlite3_db_readonly(connection, "main") == 1) throw std::runtime_error(name() + " is read-only");
  check(sqlite3_busy_timeout(connection, kLongestLockWaitMs));
}

// Damage would otherwise show only when an order touched it, and then as a failure of that order alone. The
// full check also compares every index with its table, which the quick one leaves out; it is kept to the
// databases on which it takes no noticeable time at start.
void Database::checkWhole() {
  const std::int64_t size =
      integer("PRAGMA page_count").value_or(0) * integer("PRAGMA page_size").value_or(0);
  const auto verdict =
      size <= kFullCheckLimit ? rows("PRAGMA integrity_check(1)") : rows("PRAGMA quick_check(1)");
  if (verdict.size() != 1 || verdict.front().text(0) != "ok") throw std::runtime_error(damaged());
}

void Database::checkKept(std::span<const char* const> keptTables) {
  // An empty file has no tables, and neither has one that was never the server's.
  for (const char* table : keptTables) {
    if (!row("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", std::string_view(table)))
      throw std::runtime_error(damaged());
  }
}

namespace {

/// Every table and index, with what makes it, as SQLite keeps them.
std::set<std::vector<std::string>> objectsOf(sqlite3* connection) {
  std::set<std::vector<std::string>> objects;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(connection, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema", -1,
                     &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> object;
    for (int column = 0; column < 4; ++column)
      object.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    objects.insert(std::move(object));
  }
  sqlite3_finalize(statement);
  return objects;
}

}  // namespace

// Only reads, so that a file of another program is left exactly as it was. An older version's file has no
// mark: it is known by its tables, each made as the server makes it, though it may lack those of later
// features.
void Database::checkOwner(const Schema& schema) {
  const std::int64_t owner = integer("PRAGMA application_id").value_or(0);
  if (owner == schema.applicationId) return;
  bool ours = owner == 0;
  if (ours) {
    sqlite3* made = nullptr;
    sqlite3_open_v2(":memory:", &made, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, Closer> closer(made);
    for (const Sql& tables : schema.tables) sqlite3_exec(made, tables.text, nullptr, nullptr, nullptr);
    const auto known = objectsOf(made);
    ours = std::ranges::all_of(objectsOf(connection_.get()),
                               [&known](const auto& object) { return known.contains(object); });
  }
  if (!ours) {
    throw std::runtime_error(
        fmt::format("{} is a file of another program; move it aside to start with no players", name()));
  }
}

void Database::mark(const Schema& schema) {
  if (integer("PRAGMA application_id").value_or(0) == schema.applicationId) return;
  // PRAGMA takes no parameters; the numbers are the program's own.
  const std::string marking = fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}",
                                          schema.applicationId, schema.version);
  check(sqlite3_exec(connection_.get(), marking.c_str(), nullptr, nullptr, nullptr));
}

// A commit is with the operating system when it returns, so it outlives the process however that ends, and
// no order waits for the disk.
void Database::writeAhead() {
  execute("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
}

void Database::execute(Sql script) {
  check(sqlite3_exec(connection_.get(), script.text, nullptr, nullptr, nullptr));
}

void Database::transact(const std::function<void()>& work) {
  run("BEGIN IMMEDIATE");
  try {
    work();
    run("COMMIT");
  } catch (...) {
    // Some failures, a full disk among them, have rolled back already.
    if (sqlite3_get_autocommit(connection_.get()) == 0) run("ROLLBACK");
    throw;
  }
}

std::vector<Row> Database::perform(Sql sql, const std::vector<SqlValue>& values) {
  sqlite3_stmt* statement = prepare(sql);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> rewind(statement, sqlite3_reset);
  if (std::cmp_not_equal(sqlite3_bind_parameter_count(statement), values.size())) {
    throw std::runtime_error(fmt::format("{} values do not fit: {}", values.size(), sql.text));
  }
  int place = 0;
  for (const SqlValue& value : values) check(bindValue(statement, ++place, value));

  std::vector<Row> found;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) found.push_back(readRow(statement));
  if (result != SQLITE_DONE) check(result);
  return found;
}

sqlite3_stmt* Database::prepare(Sql sql) {
  auto& kept = prepared_[sql.text];
  if (!kept) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection_.get(), sql.text, -1, &statement, nullptr));
    kept.reset(statement);
  }
  return kept.get();
}

void Database::check(int result) const {
  if (result == SQLITE_OK) return;
  if (isDamage(result)) throw std::runtime_error(damaged());
  // SQLite says "database or disk is full" of a database that cannot grow, and "disk I/O error" where its
  // index or a journal cannot; neither tells the player what to do.
  const std::error_code cause(sqlite3_system_errno(connection_.get()), std::generic_category());
  const bool isIoError = (result & 0xff) == SQLITE_IOERR;
  if ((result & 0xff) == SQLITE_FULL || (isIoError && base::isNoRoom(cause)))
    throw StorageFull(connection_ && *sqlite3_db_filename(connection_.get(), "main")
                          ? std::filesystem::path(name()).parent_path()
                          : std::filesystem::path(name()));
  std::string message = fmt::format("{}: {}", name(), sqlite3_errmsg(connection_.get()));
  if (isIoError && cause.value() != 0) message += fmt::format(" ({})", cause.message());
  throw std::runtime_error(message);
}

void Database::failedToKeep(std::error_code error, const std::filesystem::path& file) {
  if (base::isNoRoom(error)) throw StorageFull(file.parent_path());
  throw std::system_error(error, "cannot keep players in " + file.string());
}

// The server never mends or replaces players' data itself; a player who kept a copy can put it back.
std::string Database::damaged() const {
  return fmt::format("{} is damaged; put back a copy of it, or move it aside to start with no players",
                     name());
}

int Database::changedRows() const {
  return sqlite3_changes(connection_.get());
}

std::int64_t Database::lastRowId() const {
  return sqlite3_last_insert_rowid(connection_.get());
}

}  // namespace server
