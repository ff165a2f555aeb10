// What a player has on one machine. It outlasts their seat, so nothing paid for or won is lost by leaving.
#pragma once

#include <optional>
#include <vector>

#include "server/players/Player.h"
#include "server/slots/CardGame.h"
#include "server/slots/Payout.h"
#include "server/store/RecordStore.h"

template <>
struct protocol::Codec<server::slots::Stops> {
  static bool read(JsonReader json, server::slots::Stops& stops) {
    if (json.size() != stops.size()) return false;
    for (std::size_t reel = 0; reel < stops.size(); ++reel) protocol::read(json.element(reel), stops[reel]);
    return true;
  }
  static void write(JsonWriter json, const server::slots::Stops& stops) {
    protocol::write(json, std::vector<int>(stops.begin(), stops.end()));
  }
};

namespace server::slots {

/// A card game with the spin that opened it.
struct CardBonus {
  Stops stops{};
  int betRate = 0;
  CardGame game;

  void fields(auto& field) {
    field("stops", stops);
    field("betRate", betRate);
    field("game", game);
  }
};

struct Standing {
  Progress progress;
  std::optional<CardBonus> cards;  ///< Kept until the next spin, for the requests that follow its end.
  std::optional<Stops> staged;     ///< Where the next spin stops; see Staging.h.

  void fields(auto& field) {
    field("progress", progress);
    field("cards", cards);
    field("staged", staged);
  }
};

class Standings {
public:
  explicit Standings(Database& database) : records_(database, "slotStanding") {}

  Standing load(const Player& player, int gameId) const { return records_.load(key(player, gameId)); }
  void save(const Player& player, int gameId, const Standing& standing) {
    records_.save(key(player, gameId), standing);
  }

private:
  static constexpr std::int64_t kGameIds = 1'000'000;

  static std::int64_t key(const Player& player, int gameId) { return player.id * kGameIds + gameId; }

  RecordStore<Standing> records_;
};

}  // namespace server::slots
