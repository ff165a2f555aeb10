// An order that a full disk keeps from being kept changes nothing, says why, and is kept once there is room.
#include <functional>
#include <set>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "protocol/Shop.h"
#include "protocol/SignIn.h"
#include "protocol/Slots.h"
#include "server/ServerFixture.h"
#include "support/FullDisk.h"

namespace server {
namespace {

using namespace protocol;
using testing::HasSubstr;

// The disk is a member, so it is built after the base fixture has opened its database on the
// system's own files. Only a restart makes the server open the database again through the disk.
class OnAFullDisk : public ServerFixture {
protected:
  // So that the server's database goes through the disk.
  OnAFullDisk() { restart(); }

  /// Every row of every table, as another reader of the file finds them.
  std::multiset<std::string> kept() const {
    sqlite3* connection = nullptr;
    sqlite3_open_v2((dataFolder / "server.sqlite").c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // A multiset, so that the order of rows does not matter but a row stored twice still counts
    // twice.
    std::multiset<std::string> rows;
    const auto each = [&](const std::string& sql, const std::function<void(sqlite3_stmt*)>& take) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) take(statement);
      sqlite3_finalize(statement);
    };
    // The names are collected first, and then each table is read with a statement of its own.
    std::vector<std::string> tables;
    each("SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* statement) {
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    });
    for (const std::string& table : tables) {
      each("SELECT * FROM " + table, [&](sqlite3_stmt* statement) {
        std::string row = table;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
          const auto* text = sqlite3_column_text(statement, column);
          // Values are joined as text behind the table's name: a row of 7 and NULL in table t
          // becomes "t|7|".
          row += fmt::format("|{}", text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.insert(std::move(row));
      });
    }
    sqlite3_close(connection);
    return rows;
  }

  support::FullDisk disk;
};

TEST_F(OnAFullDisk, AnOrderKeepsNothingSaysSoAndIsKeptOnceThereIsRoom) {
  struct Case {
    const char* order;
    std::function<void()> before;  ///< With room.
    std::function<ServerReply()> send;
  };
  // Filled in by a case's first step and read by its order, so both must outlive the lambdas that
  // hold references to them.
  slots::SlotRoomBase base;
  OrderId purchase;
  const std::vector<Case> cases{
      {"a new guest's sign-in", [] {}, [this] { return callAs<Tourist>({}, {"a new phone"}); }},
      {"a spin",
       [&] {
         ASSERT_TRUE(join(1).ok());
         base = call<slots::GetInfo>().base.value();
       },
       [&] {
         return call<slots::Bet>({{}, 1, base.lines});
       }},
      {"a purchase",
       [&] {
         // The purchase is opened while there is room, so that it is GetOrderInfo that meets the
         // full disk.
         purchase = call<GetBuyGoods>({{}, 2}).info.id;
       },
       [&] {
         return call<GetOrderInfo>({{}, purchase});
       }},
  };
  // The cases share one server, and each starts from what the one before has left. That is why the
  // rows are read anew after the first step of each.
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.order);
    tried.before();
    const auto before = kept();
    disk.fill();
    const ServerReply refused = tried.send();
    EXPECT_EQ(refused.flag, Flag::StorageFull);
    EXPECT_THAT(refused.msg.value_or(""),
                HasSubstr("The disk that holds " + dataFolder.string() + " is full"));
    EXPECT_EQ(kept(), before);

    disk.makeRoom();
    // The very same order is sent again, which shows that the refusal left nothing behind to block
    // it.
    EXPECT_TRUE(tried.send().ok());
    // Without this, an order that stores nothing would make the unchanged rows above meaningless.
    EXPECT_NE(kept(), before);
  }
}

}  // namespace
}  // namespace server
