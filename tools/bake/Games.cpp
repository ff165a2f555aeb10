#include "bake/Games.h"

#include <fmt/core.h>

namespace bake {
namespace {

constexpr const char* kThemes = "res/gres/solt1/dat/gameInfoConfig.yaml";
constexpr const char* kPaytables = "res/gres/solt1/dat/paytables.yaml";
constexpr const char* kMachines = "res/server/slots/machines.yaml";
constexpr const char* kTiles = "res/gres/dat/gameInfoConfig.yaml";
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

class GameCheck {
public:
  GameCheck(const Sources& sources, const Catalog& catalog, Errors& errors)
      : sources_(sources), catalog_(catalog), errors_(errors) {}

  void run() {
    const Value themes = table(kThemes);
    const Value paytables = table(kPaytables);
    const Value machines = table(kMachines);
    const Value tiles = table(kTiles);
    for (const Value& game : sources_.table(kGameList).items()) {
      if (!isSlotTheme(game)) continue;
      where_ = game.where();
      id_ = game.required("id").integer();
      needRow(paytables, kPaytables);
      needRow(machines, kMachines);
      needRow(tiles, kTiles);
      needLayout(fmt::format("res/gres/ani/icon_animation{}.yaml", id_), "animated tile");
      if (const Value* theme = needRow(themes, kThemes)) checkTheme(*theme);
    }
  }

private:
  Value table(const char* path) const {
    return sources_.exists(path) ? sources_.table(path) : Value(Value::List{});
  }

  void missing(const std::string& what) const {
    errors_.add(where_, fmt::format("game {} has no {}", id_, what));
  }

  const Value* needRow(const Value& table, const char* path) const {
    const Value* row = rowOf(table, id_);
    if (!row) missing(fmt::format("row in {}", path));
    return row;
  }

  void needLayout(const std::string& path, std::string_view what) const {
    if (!sources_.exists(path)) missing(fmt::format("{}: {}", what, path));
  }

  void needPicture(const std::string& name) const {
    if (!catalog_.makes(name)) missing(fmt::format("picture {}, which no recipe makes", name));
  }

  // What the tables name in full, the baker checks with every table. These are the names that are made from
  // the theme's id or from a prefix.
  void checkTheme(const Value& theme) const {
    needLayout(fmt::format("res/gres/solt1/ani/slot_animation{}.yaml", id_), "reel frame");
    if (const std::string meter = theme["jackpot"].textOr(""); !meter.empty())
      needLayout(fmt::format("res/gres/solt1/jackpot/{}.yaml", meter), "jackpot meter");
    if (theme["burst"].textOr("").empty()) missing("win burst in its theme's row");
    for (int page = 1; page <= kHelpPages; ++page)
      needPicture(fmt::format("gres/solt1/pic/{}{}.jpg", theme["help_img"].textOr(""), page));
    for (int letter = 1; letter <= kBigWinLetters; ++letter)
      needPicture(fmt::format("{}{}.png", theme["big_win"].textOr(""), letter));
  }

  const Sources& sources_;
  const Catalog& catalog_;
  Errors& errors_;
  Where where_;
  int id_ = 0;
};

}  // namespace

void checkGames(const Sources& sources, const Catalog& catalog, Errors& errors) {
  if (sources.exists(kGameList)) GameCheck(sources, catalog, errors).run();
}

}  // namespace bake
