/*
 * Keeps players in memory over their JSON records in the database. Lookups by account or social id
 * first work out the id and then go through `find`, which answers from memory if it can, so they
 * share one object per player. Changes to that object reach the database through `saveChanged`.
 */
#include "server/players/Players.h"

#include <charconv>
#include <stdexcept>

#include "server/store/Schema.h"

namespace server {
namespace {

constexpr PlayerId kFirstId = 1'000'001;

}  // namespace

Players::Players(Database& database) : database_(database) {
  database_.execute(schema::kPlayers);
}

Player& Players::add(Player newcomer) {
  // An empty table gives `kFirstId`; with 1000007 as the highest id, the next is 1000008. The JSON
  // stays empty until `saveChanged` writes it.
  const PlayerId id = database_.insert(
      "INSERT INTO players (id, json) SELECT coalesce(max(id) + 1, ?), '' FROM players", kFirstId);
  newcomer.id = id;
  return loaded_.emplace(id, Loaded{std::move(newcomer)}).first->second.player;
}

Player* Players::find(PlayerId id) {
  if (const auto found = loaded_.find(id); found != loaded_.end()) return &found->second.player;
  const auto row = database_.row("SELECT json FROM players WHERE id = ?", id);
  if (!row) return nullptr;
  auto player = protocol::fromJsonText<Player>(row->text(0));
  // A missing record gives null, but one that does not parse throws, so that a damaged player is
  // not taken for an unknown one.
  if (!player) throw std::runtime_error("the record of player " + std::to_string(id) + " is damaged");
  return &loaded_.emplace(id, Loaded{std::move(*player), row->text(0)}).first->second.player;
}

Player* Players::findByAccount(std::string_view account) {
  PlayerId id = 0;
  std::from_chars(account.data(), account.data() + account.size(), id);
  // Turning the number back into text refuses "007", "12x" and an empty account, which would
  // otherwise pass as 7, 12 and 0.
  return std::to_string(id) == account ? find(id) : nullptr;
}

Player* Players::findBySocialId(std::string_view socialId) {
  const auto id = database_.integer("SELECT id FROM players WHERE social_id = ?", socialId);
  return id ? find(*id) : nullptr;
}

void Players::saveChanged() {
  for (const auto& [id, loaded] : loaded_) {
    const std::string json = protocol::toJsonText(loaded.player);
    if (json == loaded.stored) continue;
    // An empty social id is stored as NULL, which no search by social id matches.
    database_.run("UPDATE players SET social_id = nullif(?, ''), json = ? WHERE id = ?",
                  loaded.player.socialId, json, id);
  }
}

}  // namespace server
