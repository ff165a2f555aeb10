// What the programs keep on disk: their user's alone, and never taken as it is when it is damaged.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/http/Loopback.h"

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
constexpr int kManyPlayers = 300;

std::string bytesOf(const fs::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

/// Overwrites a page in the middle of the players' rows, as a failing disk might.
void damagePlayersPage(const fs::path& database) {
  sqlite3* connection = nullptr;
  sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(connection, "SELECT rootpage FROM sqlite_schema WHERE name = 'players'", -1, &statement,
                     nullptr);
  sqlite3_step(statement);
  const auto root = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(connection);

  std::string file = bytesOf(database);
  const auto number = [&file](std::size_t at, int size) {
    std::size_t value = 0;
    for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(file.at(at + k));
    return value;
  };
  const std::size_t pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
  const std::size_t rootAt = (root - 1) * pageSize;
  constexpr unsigned char kInteriorPage = 0x05;
  ASSERT_EQ(static_cast<unsigned char>(file.at(rootAt)), kInteriorPage) << "the players need more pages";
  const std::size_t cells = number(rootAt + 3, 2);
  const std::size_t middleCell = number(rootAt + 12 + 2 * (cells / 2), 2);
  const std::size_t leaf = number(rootAt + middleCell, 4);
  std::fill_n(file.begin() + static_cast<std::ptrdiff_t>((leaf - 1) * pageSize), pageSize, '\x5a');
  std::ofstream(database, std::ios::binary) << file;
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

TEST(DataFolder, ADamagedDatabaseIsRefusedInOneLineAndLeftAsItIs) {
  const fs::path folder = makeScratchFolder();
  const fs::path database = folder / "server" / "server.sqlite";
  {
    LocalServer server({.dataFolder = folder / "server"});
    for (int k = 0; k < kManyPlayers; ++k) {
      const auto request =
          encodeRequest(Tourist::kName, toJsonText(Tourist::Request{fmt::format("phone-{}", k)}));
      ASSERT_EQ(server.handle("/api/tourist", request.headers, request.body).status, 200);
    }
  }
  damagePlayersPage(database);
  const std::string damaged = bytesOf(database);

  const std::vector<std::vector<std::string>> programs{
      {"bin/spinhall-server", "--port", "0", "--data-dir", folder}, {"bin/spinhall", "--data-dir", folder}};
  for (const auto& words : programs) {
    const Ending ending = runToEnd(words);
    EXPECT_NE(ending.status, 0) << words[0];
    EXPECT_EQ(std::ranges::count(ending.output, '\n'), 1) << ending.output;
    EXPECT_THAT(ending.output, HasSubstr(database.string() + " is damaged; ")) << words[0];
  }
  EXPECT_EQ(bytesOf(database), damaged);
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
