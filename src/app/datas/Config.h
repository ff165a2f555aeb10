// The configuration tables, and the small records and counters that are kept on the device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/ports/Stores.h"
#include "protocol/Table.h"

namespace engine {
class Assets;
}

namespace app {

/// Lets the login screen sign the player in again without asking.
struct LoginRecord {
  static constexpr std::string_view kKey = "login";

  std::string account;
  std::string password;
  std::optional<std::string> uid;  ///< The linked social account; empty for a guest.

  void fields(auto& field) {
    field("account", account);
    field("password", password);
    field("uid", uid);
  }
};

class Config {
public:
  Config(engine::Assets& assets, engine::KeyValueStore& store, engine::CredentialStore& credentials)
      : assets_(assets), store_(store), credentials_(credentials) {}

  /// The table in the file `Row::kTable`; empty if that cannot be read. Rows stay valid until an asset
  /// update.
  template <class Row>
  const protocol::Table<Row>& table() {
    std::shared_ptr<void>& known = tables_[typeid(Row)];
    if (!known)
      known = std::make_shared<protocol::Table<Row>>(protocol::Table<Row>::parse(readFile(Row::kTable)));
    return *static_cast<const protocol::Table<Row>*>(known.get());
  }

  /// The first row with that id, or null.
  template <class Row>
  const Row* getDataFromID(const auto& id) {
    return table<Row>().find(id);
  }
  void forgetTables() { tables_.clear(); }
  /// A row that the game needs and its table lacks counts as a missing resource.
  void reportMissingRow(std::string_view table, int id);

  /// The record under `Record::kKey`; nothing if it is absent, empty or unreadable.
  template <class Record>
  std::optional<Record> readRes() {
    return protocol::fromJsonText<Record>(readText(Record::kKey));
  }

  template <class Record>
  void saveRes(const Record& record) {
    saveText(Record::kKey, protocol::toJsonText(record));
  }

  /// Usage counters are numbers kept as text. Raising one gives its new value.
  std::int64_t counter(std::string_view key) const;
  std::int64_t raiseCounter(std::string_view key, std::int64_t by = 1);

private:
  std::string readFile(std::string_view path);
  std::string readText(std::string_view key);
  void saveText(std::string_view key, const std::string& json);

  engine::Assets& assets_;
  engine::KeyValueStore& store_;
  engine::CredentialStore& credentials_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> tables_;
};

}  // namespace app
