/*
 * Checks the slot machines of the game list one by one, and tells which game a sound or particle
 * file belongs to. `checkGameTables` goes in stages, each run only if nothing was found before it:
 * the rows, the pieces that each game needs, then a short play of each machine.
 * `checkGamePictures` is a separate entry, since it needs the recipes and the catalog. Within
 * `GameCheck`, a check throws at the first gap of a game; `eachGame` catches that, notes it and
 * goes on with the next game.
 */
#include "bake/Games.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "bake/GameRows.h"
#include "bake/Json.h"
#include "bake/core/Parallel.h"
#include "bake/layout/Layout.h"
#include "server/slots/Simulation.h"

namespace bake {
namespace {

constexpr int kHelpPages = 3;
constexpr int kBigWinLetters = 6;
const std::string kThemeSounds = "gres/solt1/audio/";
constexpr const char* kLines = "res/gres/solt1/dat/lineConfig.yaml";
constexpr const char* kCardLevels = "res/gres/solt1/dat/cardLevels.yaml";

// The result points into `table`, which must outlive it. Of several rows with the same id the
// first one counts, and null means that there is none.
const Value* rowOf(const Value& table, int id) {
  for (const Value& row : table.items()) {
    if (row["id"] && row["id"].integer() == id) return &row;
  }
  return nullptr;
}

// A free-play slot machine of its own: neither a tournament, nor a roulette game or a tile that leads to one.
bool isSlotTheme(const Value& game) {
  // A row that gives neither `kind` nor `type` counts as a slot machine. For `leadsTo` and
  // `tableOf` it is enough that the key is there, whatever its value.
  return game["kind"].integerOr(1) == 1 && game["type"].integerOr(0) == 0 && !game.has("leadsTo") &&
         !game.has("tableOf");
}

/// What a game lacks, which ends the check of that game.
struct Missing {
  std::string what;  ///< Follows "game N has".
};

/// Ends the check of a game whose faults are noted already.
struct Told {};

// Holds the game under check in `id_`, which `eachGame` sets and the `need...` helpers read, so
// the games are gone through one after another. Only `returns` works in parallel, and it leaves
// `id_` alone.
class GameCheck {
public:
  GameCheck(const Sources& sources, Errors& errors) : sources_(sources), errors_(errors) {}

  // The theme table is made from the paytable, so a missing paytable row is told before the table is read.
  bool tables() {
    const Value paytables = table(kPaytables);
    const Value machines = table(kMachines);
    const Value tiles = table(kTiles);
    // This pass covers all games before the themes are read, so one bake tells every game that
    // lacks a row in these three tables.
    if (!eachGame([&] {
          needRow(paytables, kPaytables);
          needRow(machines, kMachines);
          needRow(tiles, kTiles);
        }))
      return false;
    const Value themes = table(kThemes);
    // Without the file of looks the list is empty, and each game that gets that far is told to
    // have no look. The file of lobby tiles may be absent: its check below is then skipped.
    const Value looks =
        sources_.exists(kLooks) ? sources_.yaml(kLooks)["vars"]["looks"] : Value(Value::List{});
    const Value lobbyTiles =
        sources_.exists(kLobbyTiles) ? sources_.yaml(kLobbyTiles)["vars"]["games"] : Value(Value::List{});
    return eachGame([&] {
      needLayout(fmt::format("res/gres/ani/icon_animation{}.yaml", id_), "animated tile");
      const Value& theme = needRow(themes, kThemes);
      needLayout(fmt::format("res/gres/solt1/ani/slot_animation{}.yaml", id_), "reel frame");
      // A jackpot meter is optional, so only a theme that names one must have its layout.
      if (const std::string meter = theme["jackpot"].textOr(""); !meter.empty())
        needLayout(fmt::format("res/gres/solt1/jackpot/{}.yaml", meter), "jackpot meter");
      if (theme["burst"].textOr("").empty()) throw Missing{"no win burst in its theme's row"};
      if (theme["fireworks"].integerOr(0) == 0) throw Missing{"no big-win fireworks in its theme's row"};
      if (theme["glow"].integerOr(0) == 0) throw Missing{"no seat glow in its theme's row"};
      const Value* look = rowOf(looks, id_);
      if (!look) throw Missing{fmt::format("no look under looks in {}", kLooks)};
      if (sources_.exists(kLobbyTiles) && !rowOf(lobbyTiles, id_))
        throw Missing{fmt::format("no lobby tile under games in {}", kLobbyTiles)};
      // Only the numbers of symbols are compared, not their names or order. With 11 paid and 10
      // painted, the error reads "game 7 has 11 symbols in ... and 10 in its look in ...".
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
        // For game 12 these are `scene_12.png` and `title_12.png`.
        for (const char* source : {"scene", "title"}) {
          const std::string name = fmt::format("{}_{}.png", source, id_);
          const Recipe* recipe = recipes.findPicture(name);
          if (!recipe)
            throw Missing{fmt::format("no picture {}, which its lobby tile is painted from", name)};
          // Else its slip would be told at each picture that is painted from it.
          try {
            recipe->params.required("size");
          } catch (const Error& error) {
            // The error stands at the recipe's own line, not at the game's as a `Missing` would.
            // `Told` then ends the check without a second error.
            errors_.add(error.where, fmt::format("game {}: {}: {}", id_, name, error.what()));
            throw Told{};
          }
        }
      }
      const Value* theme = rowOf(themes, id_);
      // A game without a theme row passes here, for `tables` is the check that looks for that row.
      if (!theme) return;
      if (const std::string burst = (*theme)["burst"].textOr(""); !catalog.makes(bakedPath(burst)))
        throw Missing{fmt::format("no win burst {}, which no recipe makes", burst)};
      for (const auto& [use, sound] : (*theme)["music"].entries()) {
        const std::string file = kThemeSounds + sound.textOr("");
        // An empty sound name means that this use has no music, which is allowed.
        if (!sound.textOr("").empty() && !catalog.makes(file))
          throw Missing{fmt::format("no sound {}, which no recipe makes", file)};
      }
      // The row holds only the start of the name: `help_` stands for `help_1.jpg` to `help_3.jpg`.
      // The big-win letters below work alike, but their prefix brings its own folder.
      for (int page = 1; page <= kHelpPages; ++page)
        needPicture(catalog, fmt::format("gres/solt1/pic/{}{}.jpg", (*theme)["help_img"].textOr(""), page));
      for (int letter = 1; letter <= kBigWinLetters; ++letter)
        needPicture(catalog, fmt::format("{}{}.png", (*theme)["big_win"].textOr(""), letter));
      // What its own layouts lack is told with its game, at the line that its author wrote.
      std::vector<std::string> layouts{fmt::format("res/gres/ani/icon_animation{}.yaml", id_),
                                       fmt::format("res/gres/solt1/ani/slot_animation{}.yaml", id_)};
      if (const std::string meter = (*theme)["jackpot"].textOr(""); !meter.empty())
        layouts.push_back(fmt::format("res/gres/solt1/jackpot/{}.yaml", meter));
      for (const std::string& layout : layouts) {
        // Faults are gathered apart from `errors_`, which may already hold those of other games.
        // So each can be given the game's number, and `own.any()` speaks of this layout alone. The
        // compiled result is dropped; only the faults matter here.
        Errors own;
        own.attempt({internFileName(layout)},
                    [&] { compileLayout(layout, sources_, Catalog(catalog, own), own); });
        for (const auto& [where, fault] : own.faults())
          errors_.add(where, fmt::format("game {}: {}", id_, fault));
        // All faults of one layout are told, but the layouts after it are not tried.
        if (own.any()) throw Told{};
      }
    });
  }

  // A slip in the pays or the strips shows in what the machine returns, which a moment's play tells.
  void returns() {
    namespace slots = server::slots;
    const std::string tablesOfRules[] = {kLines,
                                         kPaytables,
                                         "res/gres/solt1/dat/rewardConfig.yaml",
                                         kCardLevels,
                                         kMachines,
                                         "res/server/slots/rooms.yaml",
                                         "res/server/slots/tournament.yaml"};
    // The machines can be played only with the whole set of rules, so if one table is absent this
    // check is left out without an error.
    if (!std::ranges::all_of(tablesOfRules, [&](const std::string& path) { return sources_.exists(path); }))
      return;
    // The reader is asked by path. It cuts off the extension, looks up the table under the bare
    // name and hands it over as JSON text.
    const slots::SlotTables tables = slots::SlotTables::read([this](const std::string& path) {
      return toJson(sources_.table(std::filesystem::path(path).replace_extension().string()));
    });
    const Value paytables = table(kPaytables);
    std::vector<int> games;
    for (const Value& game : sources_.table(kGameList).items()) {
      if (isSlotTheme(game)) games.push_back(game.required("id").integer());
    }
    // One place per game, so that the parallel jobs write without a lock. The errors are added
    // afterwards, in the order of the game list, however the jobs were timed.
    std::vector<std::string> faults(games.size());
    inParallel(games.size(), [&](std::size_t index) {
      const auto paytable = std::ranges::find(tables.paytables, games[index], &slots::PaytableRow::id);
      try {
        const slots::Tally tally = slots::QuickPlay::of(slots::Machine(*paytable, tables), tables);
        if (!slots::QuickPlay::holds(tally)) {
          faults[index] = fmt::format(
              "its paytable and strips return {:.0f} % of the stakes; over {} spins a machine returns {} to "
              "{} % (spinhall-bench --benchmark_filter=return measures it closely, at 92 to 98 %)",
              tally.returnPercent(), slots::QuickPlay::kSpins, slots::QuickPlay::kLowest,
              slots::QuickPlay::kHighest);
        }
      } catch (const std::exception& error) {
        faults[index] = fmt::format("its machine does not work: {}", error.what());
      }
    });
    for (std::size_t index = 0; index < games.size(); ++index) {
      if (!faults[index].empty())
        errors_.add(rowOf(paytables, games[index])->where(),
                    fmt::format("game {}: {}", games[index], faults[index]));
    }
  }

private:
  // An absent table reads as an empty one, so that `needRow` reports it as a missing row of each
  // game.
  Value table(const char* path) const {
    return sources_.exists(path) ? sources_.table(path) : Value(Value::List{});
  }

  /// Runs `check` for each slot machine; whether none of them missed a piece.
  template <class Check>
  bool eachGame(Check&& check) {
    // Stays false once any game has failed, though the loop runs on. Exceptions other than
    // `Missing` and `Told` are not caught and end the whole pass.
    bool whole = true;
    for (const Value& game : sources_.table(kGameList).items()) {
      if (!isSlotTheme(game)) continue;
      id_ = game.required("id").integer();
      try {
        check();
      } catch (const Missing& missing) {
        errors_.add(game.where(), fmt::format("game {} has {}", id_, missing.what));
        whole = false;
      } catch (const Told&) {
        whole = false;
      }
    }
    return whole;
  }

  // Returns a reference into the table that was passed in, so do not call it with a temporary one
  // and keep the result.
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
  // `errors` may hold faults from before this call, and those too skip the later checks.
  if (!errors.any() && GameCheck(sources, errors).tables()) GameCheck(sources, errors).returns();
}

std::map<std::string, int> gamesOfFiles(const Sources& sources) {
  std::map<std::string, int> games;
  std::set<std::string> shared;
  const auto note = [&](const std::string& file, const Value& row) {
    // `emplace` leaves the first game in place. If game 3 names a file twice it stays with game 3;
    // if game 5 names it as well, it is shared.
    if (const auto [at, fresh] = games.emplace(file, row["id"].integerOr(0));
        !fresh && at->second != row["id"].integerOr(0))
      shared.insert(file);
  };
  if (sources.exists(kThemes)) {
    for (const Value& theme : sources.table(kThemes).items()) {
      for (const auto& [use, sound] : theme["music"].entries()) {
        if (!sound.textOr("").empty()) note(kThemeSounds + sound.text(), theme);
      }
    }
  }
  if (sources.exists(kTiles)) {
    for (const Value& tile : sources.table(kTiles).items()) {
      if (const std::string particles = tile["particle_str"].textOr(""); !particles.empty())
        note(bakedPath(particles), tile);
    }
  }
  // Shared files are taken out only at the end. If they were erased at once, a third game that
  // names the file would enter it afresh and seem to be its only one.
  for (const std::string& file : shared) games.erase(file);
  return games;
}

bool checkGamePictures(const Sources& sources, const Recipes& recipes, const Catalog& catalog,
                       Errors& errors) {
  // Without a game list there is nothing to lack, so the answer is true.
  return !sources.exists(kGameList) || GameCheck(sources, errors).pictures(recipes, catalog);
}

}  // namespace bake
