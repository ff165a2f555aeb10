// What the programs keep on disk: their user's alone, and never taken as it is when it is damaged.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/accounts/DeviceKey.h"
#include "server/http/Loopback.h"
#include "server/store/Schema.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using namespace protocol;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kPrivateFolder = fs::perms::owner_all;
constexpr auto kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kOpenToOthers = fs::perms::group_read | fs::perms::others_read;
constexpr auto kEnterable = fs::perms::group_exec | fs::perms::others_exec;
constexpr int kManyPlayers = 400;

std::string bytesOf(const fs::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

/// Reads a page number or a size, as SQLite keeps them: big-endian.
std::size_t numberAt(const std::string& file, std::size_t at, int size) {
  std::size_t value = 0;
  for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(file.at(at + k));
  return value;
}

/// The first row of a query. A connection that may write leaves no journal behind.
std::string askDatabase(const fs::path& database, const char* sql) {
  sqlite3* connection = nullptr;
  sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
  std::string answer;
  if (sqlite3_step(statement) == SQLITE_ROW)
    answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(connection);
  return answer;
}

/// Overwrites a page in the middle of the players' rows, as a failing disk might.
void damagePlayersPage(const fs::path& database) {
  const auto root = static_cast<std::size_t>(
      std::stoll(askDatabase(database, "SELECT rootpage FROM sqlite_schema WHERE name = 'players'")));
  std::string file = bytesOf(database);
  const std::size_t pageSize = numberAt(file, 16, 2) == 1 ? 65536 : numberAt(file, 16, 2);
  const std::size_t rootAt = (root - 1) * pageSize;
  constexpr unsigned char kInteriorPage = 0x05;
  ASSERT_EQ(static_cast<unsigned char>(file.at(rootAt)), kInteriorPage) << "the players need more pages";
  const std::size_t cells = numberAt(file, rootAt + 3, 2);
  const std::size_t middleCell = numberAt(file, rootAt + 12 + 2 * (cells / 2), 2);
  const std::size_t leaf = numberAt(file, rootAt + middleCell, 4);
  std::fill_n(file.begin() + static_cast<std::ptrdiff_t>((leaf - 1) * pageSize), pageSize, '\x5a');
  std::ofstream(database, std::ios::binary) << file;
}

void runOn(const fs::path& database, const char* sql) {
  sqlite3* connection = nullptr;
  sqlite3_open(database.c_str(), &connection);
  ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
}

/// Changes eight bytes inside a password's digest in its index. The pages stay well formed, so only a check
/// that holds each index against its table sees it.
void damagePasswordsIndex(const fs::path& database) {
  const auto root = static_cast<std::size_t>(std::stoll(askDatabase(
      database, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_passwords_1'")));
  std::string file = bytesOf(database);
  const std::size_t pageSize = numberAt(file, 16, 2) == 1 ? 65536 : numberAt(file, 16, 2);
  constexpr unsigned char kInteriorPage = 0x02;
  constexpr unsigned char kLeafPage = 0x0a;
  std::size_t pageAt = (root - 1) * pageSize;
  while (static_cast<unsigned char>(file.at(pageAt)) == kInteriorPage) {
    const std::size_t firstCell = numberAt(file, pageAt + 12, 2);
    pageAt = (numberAt(file, pageAt + firstCell, 4) - 1) * pageSize;
  }
  ASSERT_EQ(static_cast<unsigned char>(file.at(pageAt)), kLeafPage);
  const std::size_t cells = numberAt(file, pageAt + 3, 2);
  // The size of the cell, its record's header and the player's number come before the digest's text.
  const std::size_t digestAt = pageAt + numberAt(file, pageAt + 8 + 2 * (cells / 2), 2) + 20;
  file.replace(digestAt, 8, "00000000");
  std::ofstream(database, std::ios::binary) << file;
  ASSERT_EQ(askDatabase(database, "PRAGMA quick_check"), "ok");
  ASSERT_NE(askDatabase(database, "PRAGMA integrity_check"), "ok");
}

/// Leaves what `sql` wrote in a write-ahead log beside the file, as a process that ends without closing it
/// does.
void runLeavingWriteAhead(const fs::path& database, const std::string& sql) {
  sqlite3* connection = nullptr;
  sqlite3_open(database.c_str(), &connection);
  sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::string script = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;" + sql;
  ASSERT_EQ(sqlite3_exec(connection, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
  ASSERT_TRUE(fs::exists(database.string() + "-wal"));
}

/// The file and its journal as a crash in the middle of changing many rows leaves them: some pages already
/// changed in the file, and their earlier content in a journal that has to be played back.
void crashWhileChanging(const fs::path& database, const char* change) {
  const fs::path live = database.string() + ".live";
  fs::copy_file(database, live);
  sqlite3* connection = nullptr;
  sqlite3_open(live.c_str(), &connection);
  const std::string begun =
      std::string("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 10; BEGIN;") + change;
  ASSERT_EQ(sqlite3_exec(connection, begun.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  ASSERT_NE(bytesOf(live), bytesOf(database)) << "nothing was changed in the file yet";
  fs::copy_file(live, database, fs::copy_options::overwrite_existing);
  fs::copy_file(live.string() + "-journal", database.string() + "-journal");
  sqlite3_close(connection);
  fs::remove(live);
}

/// Every file in the folder, by name, with its mode and a digest of its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string bytes = entry.is_regular_file() ? bytesOf(entry.path()) : "";
    found[fs::relative(entry.path(), folder)] =
        fmt::format("{:o}, {} bytes, {:x}", static_cast<int>(entry.symlink_status().permissions()),
                    bytes.size(), std::hash<std::string>()(bytes));
  }
  return found;
}

std::string deviceOf(int guest) {
  return fmt::format("dev-{:05}", guest);
}

/// A data folder as the server leaves it, with a guest for each device from deviceOf(0) up.
void addGuests(const fs::path& folder, int count) {
  LocalServer server({.dataFolder = folder / "server"});
  for (int k = 0; k < count; ++k) {
    const auto request = encodeRequest(Tourist::kName, toJsonText(Tourist::Request{deviceOf(k)}));
    ASSERT_EQ(server.handle("/api/tourist", request.headers, request.body).status, 200);
  }
}

/// The folder and all in it that others may read or enter.
std::vector<std::string> openToOthers(const fs::path& folder) {
  std::vector<std::string> found;
  const auto check = [&found](const fs::path& path) {
    const auto status = fs::symlink_status(path);
    if (status.permissions() != (fs::is_directory(status) ? kPrivateFolder : kPrivateFile))
      found.push_back(fmt::format("{} {:o}", path.string(), static_cast<int>(status.permissions())));
  };
  check(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) check(entry.path());
  return found;
}

/// In place of the database and its key, a file of another program with tables of the players' names.
std::function<void(const fs::path&, const fs::path&)> anotherProgramsFile(std::string more) {
  return [more = std::move(more)](const fs::path& database, const fs::path& key) {
    fs::remove(database), fs::remove(key);
    runOn(database, ("CREATE TABLE players (a, b); CREATE TABLE devices (a); CREATE TABLE passwords (a);"
                     "CREATE TABLE tokens (a);" +
                     more)
                        .c_str());
  };
}

// Making a database or a key anew would cost every guest their account, so nothing is mended or replaced.
TEST(DataFolder, WhatThePlayersCannotDoWithoutIsRefusedInOneLineAndLeftAsItIs) {
  const fs::path scratch = makeScratchFolder();
  addGuests(scratch / "kept", kManyPlayers);
  addGuests(scratch / "other", 1);
  const fs::path otherKey = scratch / "other" / "server" / DeviceKey::kFileName;

  struct Case {
    const char* damage;
    const char* named;
    const char* state;
    std::function<void(const fs::path& database, const fs::path& key)> apply;
  };
  const std::vector<Case> cases{
      {"a page of players overwritten", "server.sqlite", " is damaged; ",
       [](const fs::path& database, const fs::path&) { damagePlayersPage(database); }},
      {"eight bytes changed in an index", "server.sqlite", " is damaged; ",
       [](const fs::path& database, const fs::path&) { damagePasswordsIndex(database); }},
      {"the database cut to nothing", "server.sqlite", " is damaged; ",
       [](const fs::path& database, const fs::path&) { fs::resize_file(database, 0); }},
      {"the players' tables lost", "server.sqlite", " is damaged; ",
       [](const fs::path& database, const fs::path&) {
         runOn(database, "DROP TABLE players; DROP TABLE devices");
       }},
      {"the key removed", DeviceKey::kFileName, " is missing; ",
       [](const fs::path&, const fs::path& key) { fs::remove(key); }},
      {"the key removed from an older version's folder", DeviceKey::kFileName, " is missing; ",
       [](const fs::path& database, const fs::path& key) {
         runOn(database, "DROP TABLE device_key");
         fs::remove(key);
       }},
      {"the key cut short", DeviceKey::kFileName, " is damaged; ",
       [](const fs::path&, const fs::path& key) { fs::resize_file(key, DeviceKey::kBytes - 1); }},
      {"another folder's key", DeviceKey::kFileName, " belongs to another database; ",
       [&otherKey](const fs::path&, const fs::path& key) {
         fs::copy_file(otherKey, key, fs::copy_options::overwrite_existing);
       }},
      // Neither a key nor the server's tables are added to another program's file, nor its journal changed.
      {"another program's file with tables of the same names", "server.sqlite",
       " is a file of another program; ", anotherProgramsFile("")},
      {"the same with a table of the device key", "server.sqlite", " is a file of another program; ",
       anotherProgramsFile("CREATE TABLE device_key (k)")},
      {"the players' file marked by another program", "server.sqlite", " is a file of another program; ",
       [](const fs::path& database, const fs::path&) { runOn(database, "PRAGMA application_id = 7"); }},
      // Reading through a connection that may write would take the log into the file, or play the journal
      // back, and delete it.
      {"a damaged file beside four megabytes of write-ahead log", "server.sqlite", " is damaged; ",
       [](const fs::path& database, const fs::path&) {
         damagePlayersPage(database);
         runLeavingWriteAhead(database,
                              "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1000)"
                              " INSERT INTO records SELECT 'filler', k, hex(randomblob(2000)) FROM n");
         ASSERT_GT(fs::file_size(database.string() + "-wal"), 4'000'000U);
       }},
      {"another program's file with its tables in a write-ahead log", "server.sqlite",
       " is a file of another program; ",
       [](const fs::path& database, const fs::path& key) {
         fs::remove(database), fs::remove(key);
         runLeavingWriteAhead(database,
                              "CREATE TABLE players (a, b); CREATE TABLE devices (a);"
                              "CREATE TABLE passwords (a); CREATE TABLE tokens (a)");
         ASSERT_EQ(fs::file_size(database), 4096U);
       }},
      {"another program's file, open to others, with a journal to play back", "server.sqlite",
       " is a file of another program; ",
       [](const fs::path& database, const fs::path& key) {
         anotherProgramsFile("")(database, key);
         runOn(database,
               "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 2000)"
               " INSERT INTO players SELECT k, randomblob(500) FROM n");
         crashWhileChanging(database, "UPDATE players SET b = randomblob(500)");
         for (const char* ending : {"", "-journal"})
           fs::permissions(database.string() + ending, kOpenToOthers, fs::perm_options::add);
       }},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.damage);
    const fs::path folder = scratch / "tried";
    fs::remove_all(folder);
    fs::copy(scratch / "kept", folder, fs::copy_options::recursive);
    tried.apply(folder / "server" / "server.sqlite", folder / "server" / DeviceKey::kFileName);
    const auto damaged = filesIn(folder);

    const std::vector<std::vector<std::string>> programs{
        {"bin/spinhall-server", "--port", "0", "--data-dir", folder}, {"bin/spinhall", "--data-dir", folder}};
    for (const auto& words : programs) {
      const Ending ending = runToEnd(words);
      EXPECT_NE(ending.status, 0) << words[0];
      EXPECT_EQ(std::ranges::count(ending.output, '\n'), 1) << ending.output;
      EXPECT_THAT(ending.output, HasSubstr((folder / "server" / tried.named).string() + tried.state))
          << words[0];
    }
    EXPECT_EQ(filesIn(folder), damaged);
  }
  fs::remove_all(scratch);
}

// An older version left no mark in its file, and may not have had the tables of later features.
TEST(DataFolder, AnOlderVersionsFileIsKnownByItsTablesAndMarkedAsTheServers) {
  const fs::path folder = makeScratchFolder();
  addGuests(folder, 3);
  const fs::path database = folder / "server" / "server.sqlite";
  const std::string mark = std::to_string(schema::kApplicationId);
  EXPECT_EQ(askDatabase(database, "PRAGMA application_id"), mark);
  EXPECT_EQ(askDatabase(database, "PRAGMA user_version"), std::to_string(schema::kVersion));

  runOn(database,
        "PRAGMA application_id = 0; PRAGMA user_version = 0; DROP TABLE gifts; DROP TABLE gift_requests");
  {
    const ServerProcess process(folder);
    EXPECT_EQ(send<Tourist>(process.port(), {deviceOf(1)}).account, "1000002");
  }
  EXPECT_EQ(askDatabase(database, "PRAGMA application_id"), mark);
  EXPECT_EQ(askDatabase(database, "PRAGMA user_version"), std::to_string(schema::kVersion));
  fs::remove_all(folder);
}

TEST(DataFolder, EveryGuestIsFoundAgainOnceTheLostKeyIsPutBack) {
  const fs::path folder = makeScratchFolder();
  addGuests(folder, kManyPlayers);
  const fs::path key = folder / "server" / DeviceKey::kFileName;
  fs::rename(key, folder / "kept.key");
  EXPECT_NE(runToEnd({"bin/spinhall-server", "--port", "0", "--data-dir", folder}).status, 0);
  EXPECT_FALSE(fs::exists(key));

  fs::rename(folder / "kept.key", key);
  const ServerProcess process(folder);
  EXPECT_EQ(send<Tourist>(process.port(), {deviceOf(123)}).account, "1000124");
  fs::remove_all(folder);
}

// A crash while a folder is made leaves the key, or the key and a draft of the database: nothing that a guest
// relies on yet.
TEST(DataFolder, ANewFolderIsMadeWholeEvenAfterACrashWhileItWasMade) {
  const fs::path folder = makeScratchFolder();
  const fs::path server = folder / "server";
  fs::create_directory(server);
  const std::string key(DeviceKey::kBytes, 'k');
  std::ofstream(server / DeviceKey::kFileName, std::ios::binary) << key;
  std::ofstream(server / "server.sqlite.new", std::ios::binary) << "half a database";
  std::string account;
  for (int start = 0; start < 2; ++start) {
    const ServerProcess process(folder);
    const DeviceReply guest = send<Tourist>(process.port(), {"phone"});
    if (start == 0) account = guest.account;
    EXPECT_EQ(guest.account, account);
    EXPECT_FALSE(account.empty());
  }
  EXPECT_EQ(bytesOf(server / DeviceKey::kFileName), key);
  EXPECT_FALSE(fs::exists(server / "server.sqlite.new"));

  const fs::path fresh = folder / "fresh";
  { const ServerProcess process(fresh); }
  EXPECT_TRUE(fs::exists(fresh / "server" / "server.sqlite"));
  EXPECT_EQ(fs::file_size(fresh / "server" / DeviceKey::kFileName), DeviceKey::kBytes);
  fs::remove_all(folder);
}

TEST(DataFolder, WhatTheServerKeepsIsItsUsersAloneAndOlderFilesAreClosed) {
  const fs::path scratch = makeScratchFolder();
  const fs::path chosen = scratch / "made" / "here";
  DeviceReply guest;
  {
    const ServerProcess process(chosen);
    guest = send<Tourist>(process.port(), {"phone"});
    EXPECT_TRUE(send<Entry>(process.port(), {"", guest.account, guest.password}).ok());
    ASSERT_TRUE(fs::exists(chosen / "server" / "server.sqlite-wal"));
    EXPECT_THAT(openToOthers(scratch / "made"), IsEmpty());
  }

  // As an older version left them, in a folder that the player had made open to all.
  fs::permissions(chosen, kOpenToOthers | kEnterable, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(chosen)) {
    fs::permissions(entry.path(), entry.is_directory() ? kOpenToOthers | kEnterable : kOpenToOthers,
                    fs::perm_options::add);
  }
  {
    const ServerProcess process(chosen);
    EXPECT_TRUE(send<Entry>(process.port(), {"", guest.account, guest.password}).ok());
    EXPECT_THAT(openToOthers(chosen / "server"), IsEmpty());
    EXPECT_EQ(fs::status(chosen).permissions(), kPrivateFolder | kOpenToOthers | kEnterable);
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace server
