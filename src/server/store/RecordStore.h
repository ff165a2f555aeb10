// Keeps one record for each player (or game, or room), for state that is only ever read and written whole.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "protocol/Record.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"

namespace server {

template <class T>
class RecordStore {
public:
  /// `kind` tells this store's records from those of the others.
  RecordStore(Database& database, std::string kind) : database_(database), kind_(std::move(kind)) {
    database_.execute(schema::kRecords);
  }

  std::optional<T> find(std::int64_t id) const {
    const auto row = database_.row("SELECT json FROM records WHERE kind = ? AND id = ?", kind_, id);
    return row ? protocol::fromJsonText<T>(row->text(0)) : std::nullopt;
  }

  /// A record that was never saved has its defaults.
  T load(std::int64_t id) const { return find(id).value_or(T{}); }

  void save(std::int64_t id, const T& record) {
    database_.run("INSERT OR REPLACE INTO records VALUES (?, ?, ?)", kind_, id, protocol::toJsonText(record));
  }

  void erase(std::int64_t id) { database_.run("DELETE FROM records WHERE kind = ? AND id = ?", kind_, id); }

private:
  Database& database_;
  std::string kind_;
};

}  // namespace server
