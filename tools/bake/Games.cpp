#include "bake/Games.h"

#include <fmt/core.h>

#include "bake/GameRows.h"

namespace bake {
namespace {

constexpr int kHelpPages = 3;
constexpr int kBigWinLetters = 6;

const Value* rowOf(const Value& table, int id) {
  for (const Value& row : table.items()) {
    if (row["id"] && row["id"].integer() == id) return &row;
  }
  return nullptr;
}

// A free-play slot machine of its own: neither a tournament, nor a roulette game or a tile that leads to one.
bool isSlotTheme(const Value& game) {
  return game["kind"].integerOr(1) == 1 && game["type"].integerOr(0) == 0 && !game.has("leadsTo") &&
         !game.has("tableOf");
}

/// What a game lacks, which ends the check of that game.
struct Missing {
  std::string what;  ///< Follows "game N has".
};

class GameCheck {
public:
  GameCheck(const Sources& sources, Errors& errors) : sources_(sources), errors_(errors) {}

  // The theme table is made from the paytable, so a missing paytable row is told before the table is read.
  bool tables() {
    const Value paytables = table(kPaytables);
    const Value machines = table(kMachines);
    const Value tiles = table(kTiles);
    if (!eachGame([&] {
          needRow(paytables, kPaytables);
          needRow(machines, kMachines);
          needRow(tiles, kTiles);
        }))
      return false;
    const Value themes = table(kThemes);
    const Value looks =
        sources_.exists(kLooks) ? sources_.yaml(kLooks)["vars"]["looks"] : Value(Value::List{});
    const Value lobbyTiles =
        sources_.exists(kLobbyTiles) ? sources_.yaml(kLobbyTiles)["vars"]["games"] : Value(Value::List{});
    return eachGame([&] {
      needLayout(fmt::format("res/gres/ani/icon_animation{}.yaml", id_), "animated tile");
      const Value& theme = needRow(themes, kThemes);
      needLayout(fmt::format("res/gres/solt1/ani/slot_animation{}.yaml", id_), "reel frame");
      if (const std::string meter = theme["jackpot"].textOr(""); !meter.empty())
        needLayout(fmt::format("res/gres/solt1/jackpot/{}.yaml", meter), "jackpot meter");
      if (theme["burst"].textOr("").empty()) throw Missing{"no win burst in its theme's row"};
      if (theme["fireworks"].integerOr(0) == 0) throw Missing{"no big-win fireworks in its theme's row"};
      if (theme["glow"].integerOr(0) == 0) throw Missing{"no seat glow in its theme's row"};
      const Value* look = rowOf(looks, id_);
      if (!look) throw Missing{fmt::format("no look under looks in {}", kLooks)};
      if (sources_.exists(kLobbyTiles) && !rowOf(lobbyTiles, id_))
        throw Missing{fmt::format("no lobby tile under games in {}", kLobbyTiles)};
      const std::size_t paid = needRow(paytables, kPaytables)["symbols"].items().size();
      const std::size_t painted = (*look)["symbols"].items().size();
      if (paid != painted) {
        throw Missing{
            fmt::format("{} symbols in {} and {} in its look in {}", paid, kPaytables, painted, kLooks)};
      }
    });
  }

  // What the tables name in full, the baker checks with every table. These are the names that are made from
  // the theme's prefixes.
  bool pictures(const Recipes& recipes, const Catalog& catalog) {
    const Value themes = table(kThemes);
    return eachGame([&] {
      // The tile and its overlay are painted from these, which are not baked themselves.
      if (sources_.exists(kLobbyTiles)) {
        for (const char* source : {"scene", "title"}) {
          if (const std::string name = fmt::format("{}_{}.png", source, id_); !recipes.findPicture(name))
            throw Missing{fmt::format("no picture {}, which its lobby tile is painted from", name)};
        }
      }
      const Value* theme = rowOf(themes, id_);
      if (!theme) return;
      if (const std::string burst = (*theme)["burst"].textOr(""); !catalog.makes(bakedPath(burst)))
        throw Missing{fmt::format("no win burst {}, which no recipe makes", burst)};
      for (const auto& [use, sound] : (*theme)["music"].entries()) {
        const std::string file = "gres/solt1/audio/" + sound.textOr("");
        if (!sound.textOr("").empty() && !catalog.makes(file))
          throw Missing{fmt::format("no sound {}, which no recipe makes", file)};
      }
      for (int page = 1; page <= kHelpPages; ++page)
        needPicture(catalog, fmt::format("gres/solt1/pic/{}{}.jpg", (*theme)["help_img"].textOr(""), page));
      for (int letter = 1; letter <= kBigWinLetters; ++letter)
        needPicture(catalog, fmt::format("{}{}.png", (*theme)["big_win"].textOr(""), letter));
    });
  }

private:
  Value table(const char* path) const {
    return sources_.exists(path) ? sources_.table(path) : Value(Value::List{});
  }

  /// Runs `check` for each slot machine; whether none of them missed a piece.
  template <class Check>
  bool eachGame(Check&& check) {
    bool whole = true;
    for (const Value& game : sources_.table(kGameList).items()) {
      if (!isSlotTheme(game)) continue;
      id_ = game.required("id").integer();
      try {
        check();
      } catch (const Missing& missing) {
        errors_.add(game.where(), fmt::format("game {} has {}", id_, missing.what));
        whole = false;
      }
    }
    return whole;
  }

  const Value& needRow(const Value& table, const char* path) const {
    if (const Value* row = rowOf(table, id_)) return *row;
    throw Missing{fmt::format("no row in {}", path)};
  }

  void needLayout(const std::string& path, std::string_view what) const {
    if (!sources_.exists(path)) throw Missing{fmt::format("no {}: {}", what, path)};
  }

  static void needPicture(const Catalog& catalog, const std::string& name) {
    if (!catalog.makes(name)) throw Missing{fmt::format("no picture {}, which no recipe makes", name)};
  }

  const Sources& sources_;
  Errors& errors_;
  int id_ = 0;
};

}  // namespace

void checkGameTables(const Sources& sources, Errors& errors) {
  if (!sources.exists(kGameList)) return;
  checkGameRows(sources, errors);
  if (!errors.any()) GameCheck(sources, errors).tables();
}

bool checkGamePictures(const Sources& sources, const Recipes& recipes, const Catalog& catalog,
                       Errors& errors) {
  return !sources.exists(kGameList) || GameCheck(sources, errors).pictures(recipes, catalog);
}

}  // namespace bake
