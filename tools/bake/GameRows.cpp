/*
 * Checks the rows that authors write for the games against one another and against the layouts,
 * painters and palette that they name. checkGameRows runs one RowCheck, whose steps follow a fixed
 * order and end with the first step after which there are errors. Early steps gather sets and ids
 * in members that later steps compare with. Within a table each row is attempted by itself, so a
 * row stops at its first fault while the rows after it are still checked. game_ and who_ tell
 * which row is in hand, and fail puts who_ before its message.
 */
#include "bake/GameRows.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/core.h>

#include "bake/Games.h"
#include "bake/core/Spelling.h"
#include "bake/layout/Layout.h"
#include "bake/paint/Palette.h"
#include "bake/paint/Typeface.h"

namespace bake {
namespace {

using Keys = std::vector<std::string_view>;

// A machine needs exactly kReels strips, each with at least kRows symbols.
constexpr int kReels = 5;
constexpr int kRows = 3;
// What 1 to 5 of a symbol win, on a line or anywhere.
constexpr std::size_t kCounts = 5;
// The slot screen pulses these cells by their ids.
constexpr const char* kScatterId = "12";
// Compared as text, like all symbol ids here.
constexpr const char* kBonusId = "100";
// The help page shows the wild between two symbols that pay, and the reels show the second to the ninth
// symbol before their first stop.
constexpr std::size_t kFewestSymbols = 9;

const Keys kGameKeys{"id", "icon", "kind", "type", "level", "vipLevel", "leadsTo", "tableOf"};
const Keys kPaytableKeys{"id",        "title", "lines",     "paysByRewardConfig",
                         "symbols",   "mixes", "jackpots",  "scatter",
                         "roomShare", "hunt",  "freeSpins", "cardLevels"};
const Keys kSymbolKeys{"id", "name", "role", "pays"};
const Keys kRoles{"wild", "scatter", "jackpot", "freeSpin", "bonus"};
const Keys kMixKeys{"name", "symbols", "pays"};
const Keys kJackpotKeys{"id", "name", "count"};
const Keys kMachineKeys{"id", "chips", "bigWin", "pools", "huntSeed", "huntFeed", "strips"};
const Keys kPoolKeys{"id", "seed", "feed"};
// A theme's row as the slot screen reads it, and the short entry of the list that most rows are made from.
const Keys kThemeKeys{"id",          "back_img",     "plist_str", "help_img",   "big_win",
                      "fntfile",     "element",      "musictime", "effecttime", "music",
                      "scatter_img", "scatter_img1", "burst",     "jackpot",    "mystery",
                      "hunt_bar",    "free_spins",   "edge_skip", "fireworks",  "glow"};
const Keys kThemeEntryKeys{"id",      "name",     "burst",     "jackpot", "mystery",
                           "huntBar", "edgeSkip", "fireworks", "glow"};
const Keys kTileKeys{"id", "icon_str", "icon_info_str", "name_str", "ani_str", "particle_str"};
const Keys kTileEntryKeys{"id", "particles"};
const Keys kLookKeys{"id", "scene", "kit", "color", "light", "letters", "digits", "symbols"};
const Keys kLookColours{"color", "light", "digits"};
// The lettering of its titles: a house style of the palette, perhaps in a face and colours of its own.
const Keys kLetterKeys{"style", "face", "color", "outline", "rim"};
const Keys kLetterColours{"color", "outline", "rim"};
// The crafts of a symbol's plate that the plate painter draws.
const Keys kKits{"marquee", "neon",  "pearls", "mosaic", "rivets", "deco",
                 "rock",    "lapis", "icing",  "bamboo", "lacquer"};
const Keys kFanfareKeys{"name",   "win",    "tempo", "swing",  "beats",    "lead",
                        "second", "band",   "comp",  "bass",   "bassline", "drum",
                        "groove", "stroke", "begin", "jingle", "bigwin",   "scatter"};
const Keys kLobbyTileKeys{"id", "tile", "emblem", "focus", "titleTop"};

constexpr const char* kLevels = "res/server/levels.yaml";
constexpr const char* kExperience = "res/server/experience.yaml";
// Ten rounds a minute.
constexpr long long kRoundsAnHour = 600;
constexpr const char* kLines = "res/gres/solt1/dat/lineConfig.yaml";
constexpr const char* kPalette = "art/palette.yaml";
constexpr const char* kFanfares = "art/sound/theme_jingles.yaml";
constexpr const char* kBigWin = "res/gres/solt1/BigWin.yaml";
constexpr const char* kSeatCard = "res/gres/solt1/OtherInfoBox.yaml";
constexpr const char* kIconPainter = "icon";

// The rows that an author writes for a theme, and where each kind of row goes.
struct RowHome {
  // A reference and not a copy, because keys() tells the list in hand from the others by its
  // address.
  const Keys& keys;
  std::string_view place;
};
// Searched from the top, so a row that fits several lists is sent to the first of them. One with
// only `id` and `symbols` fits both the paytables and the looks, and is sent to the paytables.
const std::vector<RowHome> kRowHomes{
    {kGameKeys, kGameList},
    {kPaytableKeys, kPaytables},
    {kMachineKeys, kMachines},
    {kThemeEntryKeys, "the theme list of res/gres/solt1/dat/gameInfoConfig.yaml"},
    {kTileEntryKeys, "the game list of res/gres/dat/gameInfoConfig.yaml"},
    {kLookKeys, "looks in art/themes/themes.yaml"},
    {kLobbyTileKeys, "games in art/tiles/tiles.yaml"},
    {kFanfareKeys, "themes in art/sound/theme_jingles.yaml"},
};

std::string quoted(const Keys& names) {
  std::string list;
  for (std::string_view name : names) list += fmt::format("{}'{}'", list.empty() ? "" : ", ", name);
  return list;
}

// "'scater' is no paytable key; did you mean 'scatter'?", or with the whole list when there is no near one.
std::string notOneOf(std::string_view written, std::string_view what, const Keys& known, bool listThem) {
  // A near name wins over the list, even where `listThem` is set.
  if (const auto guess = nearest(written, known))
    return fmt::format("'{}' is no {}; did you mean '{}'?", written, what, *guess);
  return listThem ? fmt::format("'{}' is no {}; expected one of {}", written, what, quoted(known))
                  : fmt::format("'{}' is no {}", written, what);
}

/// The check of the rows, one table after another; a fault is an Error at the value at fault, said as "game
/// N: …".
class RowCheck {
public:
  RowCheck(const Sources& sources, Errors& errors) : sources_(sources), errors_(errors) {}

  // Table by table, for a fault in one would show again in those made from it.
  void run() {
    // The order carries data. readSets fills what games, paytables, themes and looks compare with;
    // themeEntries marks the games whose symbol ids must be numbers before paytables asks;
    // paytables leaves the ids and tiers that machines needs. A step moved before its source would
    // find those members empty.
    for (void (RowCheck::*step)() :
         {&RowCheck::readable, &RowCheck::readSets, &RowCheck::games, &RowCheck::themeEntries,
          &RowCheck::paytables, &RowCheck::machines, &RowCheck::themes, &RowCheck::fanfares, &RowCheck::tiles,
          &RowCheck::looks, &RowCheck::lobbyTiles}) {
      errors_.attempt({kGameList}, [&] { (this->*step)(); });
      if (errors_.any()) return;
    }
  }

private:
  // A fault that keeps a table from being read as YAML names the game of the row that it is in.
  void readable() {
    // The tables are loaded here only to see whether they parse; the values are dropped.
    for (const char* path : {kGameList, kThemes, kPaytables, kMachines, kTiles, kLooks, kLobbyTiles}) {
      if (!sources_.exists(path)) continue;
      try {
        sources_.yaml(path);
      } catch (const Error& error) {
        // The line of an error in another file means nothing in this table's text, so such an
        // error goes on unchanged.
        if (error.where.file != path) throw;
        const std::optional<int> game = gameAtLine(sources_.text(path), error.where.line);
        throw Error(error.where, game ? fmt::format("game {}: {}", *game, error.what()) : error.what());
      }
    }
  }

  // The game of the row that a line is in: the line's own if it starts one, or else the last row above it
  // that starts at the indentation of the table's first row, "- id: N" or "- {id: N".
  static std::optional<int> gameAtLine(const std::string& text, int line) {
    // Matches only rows that begin with their id, in block or in brace form.
    static const std::regex kRowStart(R"(^([ \t]*)- \{?id: (\d+))");
    std::optional<std::size_t> indent;
    std::optional<int> game;
    std::istringstream lines(text);
    std::string row;
    for (int number = 1; number <= line && std::getline(lines, row); ++number) {
      std::smatch start;
      if (!std::regex_search(row, start, kRowStart)) continue;
      if (!indent) indent = start[1].length();
      if (std::size_t(start[1].length()) == *indent || number == line) game = std::stoi(start[2]);
    }
    return game;
  }

  // The sets that a row may name by number are the layers of the layouts that show them.
  void readSets() {
    // Each set stays without a value if its layout does not exist, which is not the same as an
    // empty set: named() then lets every number pass.
    fireworks_ = numberedNodes(kBigWin, "game");
    glows_ = numberedNodes(kSeatCard, "win");
    for (const std::filesystem::path path : sources_.list("art", ".svg")) {
      // Only drawings below a `painters` directory count, and the file name without its ending is
      // the name that a look writes.
      if (path.string().find("/painters/") == std::string::npos) continue;
      painters_.insert(path.stem());
      // The icons are the signs that the icon painter names.
      if (path.stem() == kIconPainter) {
        const std::string text = sources_.text(path.string());
        static const std::regex kSign("name == '([a-z0-9_]+)'");
        // The icon names are read out of the painter's own text: `name == 'star'` gives the icon
        // `star`.
        for (std::sregex_iterator sign(text.begin(), text.end(), kSign), end; sign != end; ++sign)
          icons_.insert((*sign)[1]);
      }
    }
    // motifs_ holds views of the strings in the two sets, so it is filled once both are complete.
    // Elements of a std::set do not move, and the views hold as long as none is erased.
    for (const std::string& name : painters_) motifs_.push_back(name);
    for (const std::string& name : icons_) motifs_.push_back(name);
    if (sources_.exists(kLines)) lines_ = sources_.table(kLines).items().size();
    // Left at 0 if either table is missing, which turns off the level check in games().
    if (sources_.exists(kLevels) && sources_.exists(kExperience)) topLevel_ = levelAfterAnHour();
  }

  // Every game opens within an hour's play at the least stake.
  int levelAfterAnHour() const {
    const Value steps = sources_.table(kExperience);
    if (steps.items().empty()) return 0;
    // The first row of the experience table stands for the least stake. Its `exp` is cut to a
    // whole number before it is multiplied by the rounds.
    long long experience =
        kRoundsAnHour * static_cast<long long>(steps.items().front().required("exp").number());
    // Play starts at level 1 and each level uses up its own `expMax`. With 10 a round, an hour
    // gives 6000; levels that need 1000, 2000 and 4000 leave 5000, then 3000, which is too little
    // for the third, so the result is 3.
    int reached = 1;
    for (const Value& level : sources_.table(kLevels).items()) {
      const auto needed = static_cast<long long>(level.required("expMax").number());
      // The ids must run 1, 2, 3 in the order of the rows; the count ends at the first gap as well
      // as at the first level that costs too much.
      if (level.required("id").integer() != reached || experience < needed) break;
      experience -= needed;
      ++reached;
    }
    return reached;
  }

  /// None without the layout, whose absence is told by what loads it.
  std::optional<std::set<int>> numberedNodes(const char* layout, std::string_view prefix) const {
    if (!sources_.exists(layout)) return std::nullopt;
    std::set<int> numbers;
    Errors unheeded;  // the layout's own bake tells of its faults
    const Recipes none;
    // The catalog comes from empty recipes, so pictures that the layout names count as missing
    // here. Those notes go to `unheeded` and not to errors_, where they would end the run.
    const auto compiled = compileLayout(layout, sources_, Catalog(none, unheeded), unheeded);
    if (compiled) collectNumbered(*compiled, prefix, numbers);
    return numbers;
  }

  // Walks the whole compiled layout and adds the number of each node whose `name` is the prefix
  // followed by digits alone. With the prefix "game", "game12" adds 12, while "game" and "game1b"
  // add nothing.
  static void collectNumbered(const Value& node, std::string_view prefix, std::set<int>& numbers) {
    if (node.isList()) {
      for (const Value& item : node.items()) collectNumbered(item, prefix, numbers);
    } else if (node.isMap()) {
      for (const auto& [key, value] : node.entries()) {
        if (key.text() == "name" && value.isText() && value.text().starts_with(prefix)) {
          const std::string digits = value.text().substr(prefix.size());
          if (!digits.empty() && digits.find_first_not_of("0123456789") == digits.npos)
            numbers.insert(std::stoi(digits));
        }
        collectNumbered(value, prefix, numbers);
      }
    }
  }

  void games() {
    eachRow(kGameList, sources_.exists(kGameList) ? sources_.table(kGameList) : Value(), "game list",
            [&](const Value& game) {
              keys(game, kGameKeys, "game list");
              const int level = game["level"].integerOr(1);
              // A row without a level counts as level 1 and so passes whatever the limit is.
              if (topLevel_ > 0 && (level < 1 || level > topLevel_)) {
                fail(game["level"],
                     fmt::format("its level is {}; it is 1 to {}, the level that an hour's play "
                                 "at the least stake reaches ({})",
                                 level, topLevel_, kLevels));
              }
            });
  }

  // Besides checking each paytable, this leaves its symbol ids and jackpot tiers under game_ for
  // machines(). eachRow has set game_ before it calls the check.
  void paytables() {
    eachRow(kPaytables, table(kPaytables), "paytable", [&](const Value& paytable) {
      keys(paytable, kPaytableKeys, "paytable");
      const Value& lines = paytable["lines"];
      // A paytable may leave `lines` out. If given, it must be a whole number no greater than the
      // count of rows in the line table, so 2.5 is refused as well as 0.
      if (lines && (!isWhole(lines) || lines.number() < 1 || lines.number() > double(lines_)))
        fail(lines,
             fmt::format("'lines' is '{}'; it is how many paylines it plays, 1 to {}", lines.text(), lines_));
      std::set<std::string> ids;
      for (const Value& symbol : paytable["symbols"].items()) {
        keys(symbol, kSymbolKeys, "symbol");
        const std::string id = symbol.required("id").text();
        if (!ids.insert(id).second) fail(symbol["id"], fmt::format("symbol '{}' is given twice", id));
        // Applies only to games whose theme row is made from a short entry, and not to paytables
        // marked `paysByRewardConfig`; those may use words as ids.
        if (!paytable["paysByRewardConfig"].booleanOr(false) && madeFromEntries_.contains(game_) &&
            id.find_first_not_of("0123456789") != id.npos)
          fail(symbol["id"], fmt::format("symbol id '{}' is no number; its pictures are named by it", id));
        if (const Value& role = symbol["role"]) {
          if (!contains(kRoles, role.text())) fail(role, notOneOf(role.text(), "symbol role", kRoles, true));
          const bool anywhere = role.text() == "scatter" || role.text() == "freeSpin";
          // Since both roles need the same id and ids may not repeat, a paytable can hold a
          // scatter or a free spin symbol but not both.
          if (anywhere && id != kScatterId)
            fail(symbol["id"],
                 fmt::format("its {} has id '{}'; the reels show it by id {}", role.text(), id, kScatterId));
          if (role.text() == "bonus" && id != kBonusId)
            fail(symbol["id"],
                 fmt::format("its bonus symbol has id '{}'; the reels show it by id {}", id, kBonusId));
        }
        counts(symbol["pays"], "pays");
      }
      // Counts the distinct ids. The fault is placed at the symbols if they are given, and
      // otherwise at the row.
      if (ids.size() < kFewestSymbols)
        fail(paytable["symbols"] ? paytable["symbols"] : paytable,
             fmt::format("its paytable has {} symbols; it needs at least {}, for the reels show the second "
                         "to the ninth before they first stop and the help page shows the wild among those "
                         "that pay",
                         ids.size(), kFewestSymbols));
      if (const Value& title = need(paytable, "title", "paytable"); title.textOr("").empty())
        fail(title, "its 'title' is empty; the help pages show it above the pays");
      // Mixes come after the loop over the symbols because a mix may name any of them, so `ids`
      // has to be complete.
      for (const Value& mix : paytable["mixes"].items()) {
        keys(mix, kMixKeys, "mix");
        for (const Value& id : mix["symbols"].items()) {
          if (!ids.contains(id.text()))
            fail(id, fmt::format("its mix names symbol '{}', which it lacks", id.text()));
        }
        counts(mix["pays"], "pays");
      }
      std::vector<int> tiers;
      for (const Value& jackpot : paytable["jackpots"].items()) {
        keys(jackpot, kJackpotKeys, "jackpot");
        tiers.push_back(jackpot.required("id").integer());
      }
      // The order of the tiers is kept as written, for machines() compares it too.
      tiers_[game_] = std::move(tiers);
      for (const char* wins : {"scatter", "freeSpins", "cardLevels"}) counts(paytable[wins], wins);
      // Moved from only at the very end, since the checks above still read `ids`.
      symbols_[game_] = std::move(ids);
    });
  }

  void machines() {
    eachRow(kMachines, table(kMachines), "machine", [&](const Value& machine) {
      keys(machine, kMachineKeys, "machine");
      std::vector<int> pools;
      for (const Value& pool : machine["pools"].items()) {
        keys(pool, kPoolKeys, "pool");
        pools.push_back(pool.required("id").integer());
      }
      // Comparing the vectors covers number, ids and order at once: tiers 1, 2, 3 do not match
      // pools 3, 2, 1. A paytable without jackpots has stored an empty list, so its machine must
      // have no pools. A game without a paytable is not compared.
      if (const auto tiers = tiers_.find(game_); tiers != tiers_.end() && tiers->second != pools)
        fail(machine["pools"] ? machine["pools"] : machine,
             "its machine needs one pool for each jackpot tier of its paytable, with the same ids in the "
             "same order");
      // A missing `chips` reads as 0 and fails in the same way.
      if (machine["chips"].numberOr(0) <= 0)
        fail(machine["chips"] ? machine["chips"] : machine, "its machine has no stake: 'chips' above 0");
      const auto& strips = machine["strips"].items();
      if (strips.size() != kReels)
        fail(machine["strips"] ? machine["strips"] : machine,
             fmt::format("its machine has {} strips; it needs {}", strips.size(), kReels));
      const auto symbols = symbols_.find(game_);
      // A strip is one text of ids parted by white space: "3 5 12 4" has length 4. Without a
      // paytable for the game the ids go unchecked, but the length is still counted.
      for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        std::istringstream ids(strips[reel].text());
        std::size_t length = 0;
        for (std::string id; ids >> id; ++length) {
          if (symbols != symbols_.end() && !symbols->second.contains(id))
            fail(strips[reel],
                 fmt::format("strip {} holds '{}', which is no symbol of its paytable", reel + 1, id));
        }
        if (length < kRows)
          fail(strips[reel], fmt::format("strip {} is shorter than the {} rows", reel + 1, kRows));
      }
    });
  }

  void themeEntries() { madeFromEntries(kThemes, "theme", kThemeEntryKeys, "theme entry"); }

  void themes() {
    // The short entries have been checked by now; these are the full rows, which have keys of
    // their own.
    eachRow(kThemes, table(kThemes), "theme", [&](const Value& theme) {
      keys(theme, kThemeKeys, "theme");
      named(theme["fireworks"], fireworks_, "fireworks", kBigWin);
      named(theme["glow"], glows_, "glow", kSeatCard);
    });
  }

  // A theme's fanfares are named after its sounds.
  void fanfares() {
    if (!sources_.exists(kFanfares)) return;
    std::map<std::string, int> games;
    for (const Value& theme : table(kThemes).items()) {
      const std::string begin = theme["music"]["begin"].textOr("");
      // The name is what stands before the last "_begin.": a begin sound "reef_begin.mp3" gives
      // "reef". Themes whose begin sound has another form are left out of the map.
      if (const auto end = begin.rfind("_begin."); end != begin.npos)
        games[begin.substr(0, end)] = theme["id"].integerOr(0);
    }
    for (const Value& row : sources_.yaml(kFanfares)["vars"]["themes"].items()) {
      errors_.attempt({kFanfares}, [&] {
        const std::string name = row.required("name").text();
        const auto game = games.find(name);
        // Fanfare rows have no game id, so eachRow cannot serve here and who_ is set by hand. A
        // row that matches no theme is called by its own name.
        who_ =
            game == games.end() ? fmt::format("fanfares '{}'", name) : fmt::format("game {}", game->second);
        keys(row, kFanfareKeys, "fanfare");
        // Here every known key is also required, unlike in the other tables.
        for (std::string_view key : kFanfareKeys) need(row, key, "fanfare row");
      });
    }
  }

  void tiles() {
    madeFromEntries(kTiles, "game", kTileEntryKeys, "tile entry");
    eachRow(kTiles, table(kTiles), "tile", [&](const Value& tile) { keys(tile, kTileKeys, "tile"); });
  }

  void looks() {
    if (!sources_.exists(kLooks)) return;
    // Without a palette file this is built from an empty value. The colour check then returns at
    // once, and nameIn finds no section and lets the names pass.
    const paint::Palette palette(sources_.exists(kPalette) ? sources_.yaml(kPalette) : Value());
    const auto colour = [&](const Value& value) {
      if (!sources_.exists(kPalette)) return;
      try {
        palette.color(value.text());
      } catch (const Error& error) {
        // Thrown anew so that the fault lies at the look's value and names the game, not at a
        // place in the palette.
        fail(value, error.what());
      }
    };
    eachRow(kLooks, sources_.yaml(kLooks)["vars"]["looks"], "look", [&](const Value& look) {
      keys(look, kLookKeys, "look");
      // Has to come before the calls of need(), which would otherwise report the swallowed keys as
      // missing.
      openQuotes(look);
      const Value& kit = need(look, "kit", "look");
      if (!contains(kKits, kit.text())) fail(kit, notOneOf(kit.text(), "plate kit", kKits, true));
      const std::string scene = need(look, "scene", "look").text();
      if (!painters_.contains(scene))
        fail(look["scene"], fmt::format("no painter '{}' paints its scene", scene));
      for (std::string_view key : kLookColours) {
        if (look[key]) colour(look[key]);
      }
      if (const Value& letters = look["letters"]) {
        keys(letters, kLetterKeys, "letters");
        nameIn(palette, "lettering", need(letters, "style", "letters"), "lettering style");
        if (letters["face"]) nameIn(palette, "faces", letters["face"], "face");
        for (std::string_view key : kLetterColours) {
          if (letters[key]) colour(letters[key]);
        }
      }
      for (const Value& symbol : look["symbols"].items()) {
        // The length is tested first because the next two lines index into the list.
        if (symbol.items().size() != 3) fail(symbol, "a symbol of its look is [motif, colour, rank]");
        motif(symbol.items()[0]);
        colour(symbol.items()[1]);
      }
    });
  }

  // One of the names of a section of the palette.
  void nameIn(const paint::Palette& palette, std::string_view section, const Value& name,
              std::string_view what) const {
    // A section that the palette lacks gives nothing to compare with, so any name passes.
    const Value& entries = palette.sections()[section];
    if (!entries || entries.has(name.text())) return;
    Keys known;
    for (const auto& [key, value] : entries.entries()) known.push_back(key.text());
    fail(name, notOneOf(name.text(), what, known, true));
  }

  // An emoji, a picture, a layer of a painter, or the name of a painter or an icon.
  void motif(const Value& motif) const {
    // In the form of a map only `paint` is checked, and it must name a painter; an icon's name
    // will not do there.
    if (motif.isMap()) {
      if (const Value& painter = motif["paint"]; painter && !painters_.contains(painter.text()))
        fail(painter, notOneOf(painter.text(), "painter", motifs_, false));
      return;
    }
    const std::string& name = motif.text();
    // Decoded into code points for two tests. The one for private use must come first: such a
    // glyph also takes several bytes, and would pass for an emoji below.
    const std::u32string characters = paint::decodeUtf8(name);
    // An icon font's glyph, pasted, is a character of private use, which no typeface here draws.
    if (std::ranges::any_of(characters,
                            [](char32_t c) { return (c >= 0xe000 && c <= 0xf8ff) || c >= 0xf0000; }))
      fail(motif,
           fmt::format("its motif \"{}\" holds a character of private use, such as an icon font's, which "
                       "no typeface here draws; give an emoji, a picture, a painter or an icon",
                       name));
    // Fewer characters than bytes means that something lies outside ASCII. A cherry emoji is one
    // character in four bytes and passes; "star" is four of each and must be a known name.
    const bool isEmoji = characters.size() != name.size();
    if (isEmoji || name.ends_with(".png") || name.ends_with(".jpg") || painters_.contains(name) ||
        icons_.contains(name))
      return;
    fail(motif, notOneOf(name, "motif: neither an emoji, a picture, a painter nor an icon", motifs_, false));
  }

  void lobbyTiles() {
    if (!sources_.exists(kLobbyTiles)) return;
    eachRow(kLobbyTiles, sources_.yaml(kLobbyTiles)["vars"]["games"], "lobby tile", [&](const Value& tile) {
      keys(tile, kLobbyTileKeys, "lobby tile");
      for (const char* key : {"tile", "emblem"}) {
        if (!tile[key]) fail(tile, fmt::format("its lobby tile has no '{}'", key));
      }
    });
  }

  /// Checks the entries of a row's `repeat` over `variable`, the short form from which its rows are made.
  void madeFromEntries(const char* path, std::string_view variable, const Keys& known,
                       std::string_view kind) {
    if (!sources_.exists(path)) return;
    for (const Value& row : sources_.yaml(path).items()) {
      for (const Value& entry : row["repeat"][variable].items()) {
        // An entry that is not a map has no keys to check, and its game is not added to
        // madeFromEntries_.
        if (!entry.isMap()) continue;
        errors_.attempt({path}, [&] {
          game_ = entry.required("id").integer();
          who_ = fmt::format("game {}", game_);
          // paytables() reads this set to decide which games must have numbers as symbol ids.
          madeFromEntries_.insert(game_);
          openQuotes(entry);
          keys(entry, known, kind);
        });
      }
    }
  }

  template <class Check>
  void eachRow(const char* path, const Value& rows, std::string_view kind, Check&& check) {
    // Made anew for each call: an id may appear once in every table, but not twice in one.
    std::map<int, Where> seen;
    for (const Value& row : rows.items()) {
      errors_.attempt({path}, [&] {
        game_ = row.required("id").integer();
        who_ = fmt::format("game {}", game_);
        // emplace leaves the first place as it is, so a third row is also told of the first. A
        // repeated row never reaches `check`, and so cannot replace what the first one stored.
        if (const auto [first, fresh] = seen.emplace(game_, row["id"].where()); !fresh)
          fail(row["id"], fmt::format("a second {} row; the first is at line {}", kind, first->second.line));
        check(row);
      });
    }
  }

  void keys(const Value& row, const Keys& known, std::string_view kind) const {
    if (!row.isMap()) fail(row, fmt::format("a {} is a map of {}", kind, quoted(known)));
    for (const auto& [key, value] : row.entries()) {
      if (contains(known, key.text())) continue;
      // A whole row in the wrong table has keys that fit the right one.
      const auto home = std::ranges::find_if(kRowHomes, [&](const RowHome& other) {
        return &other.keys != &known && std::ranges::all_of(row.entries(), [&](const Value::Entry& entry) {
          return contains(other.keys, entry.key.text());
        });
      });
      // A near match is taken for a slip of the pen and reported as such below. Only a key unlike
      // any known one, in a row whose keys all fit another list, counts as a row in the wrong
      // table.
      if (home != kRowHomes.end() && !nearest(key.text(), known)) {
        fail(key, fmt::format("'{}' is no {} key; the row belongs in {}", key.text(), kind, home->place));
      }
      fail(key, notOneOf(key.text(), fmt::format("{} key", kind), known, false));
    }
  }

  // Gives the value of a key that the row must have, or fails at the row, since a missing value
  // has no line to point to.
  const Value& need(const Value& row, std::string_view key, std::string_view kind) const {
    if (!row[key]) fail(row, fmt::format("its {} has no '{}'", kind, key));
    return row[key];
  }

  // A quote that is not closed takes in the keys that follow it, which then seem to be missing.
  void openQuotes(const Value& row) const {
    for (const auto& [key, value] : row.entries()) {
      // A colon and a space inside a text are the sign. If the quote in `scene: "reef` is left
      // open before `kit: neon`, the scene reads "reef kit: neon". The message shows at most the
      // first 24 characters.
      if (value.isText() && value.text().find(": ") != std::string::npos)
        fail(value, fmt::format("its '{}' reads \"{:.24}…\", keys and all: is a quote left open?", key.text(),
                                value.text()));
    }
  }

  // Fails if the number is not among the sets that the layout shows. 0 passes without being looked
  // up.
  void named(const Value& number, const std::optional<std::set<int>>& sets, std::string_view what,
             const char* shownBy) const {
    if (!sets || !number || !isWhole(number) || number.integer() == 0) return;  // a missing one is told later
    if (!sets->contains(number.integer())) {
      std::string known;
      for (const int set : *sets) known += fmt::format("{}{}", known.empty() ? "" : ", ", set);
      fail(number,
           fmt::format("its {} {} is no set of {}; the sets are {}", what, number.integer(), shownBy, known));
    }
  }

  // A list that is left out passes; one that is given must be complete. Place n holds the win for
  // n symbols, so in [0, 0, 5, 20, 100] three of them win 5, and a count that wins nothing still
  // needs its 0.
  void counts(const Value& list, std::string_view what) const {
    if (!list) return;
    const std::size_t count = list.isList() ? list.items().size() : 0;
    if (count != kCounts ||
        !std::ranges::all_of(list.items(), [](const Value& item) { return isWhole(item); }))
      fail(list, fmt::format("its '{}' {} {} entries; it needs {} whole numbers, for 1 to {} symbols", what,
                             list.isList() ? "has" : "is no list of", count, kCounts, kCounts));
  }

  // Throwing ends the check of the row in hand, so the code after a call may rely on the tested
  // condition.
  [[noreturn]] void fail(const Value& at, const std::string& what) const {
    throw Error(at.where(), fmt::format("{}: {}", who_, what));
  }

  // The cast drops the fraction, so 3.0 equals its cast and 2.5 does not.
  static bool isWhole(const Value& value) {
    return value.isNumber() && value.number() == double(static_cast<long long>(value.number()));
  }

  static bool contains(const Keys& keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
  }

  // A missing file gives an empty value, over which the loops find no rows.
  Value table(const char* path) const { return sources_.exists(path) ? sources_.table(path) : Value(); }

  // Both are borrowed and must outlive the check.
  const Sources& sources_;
  Errors& errors_;
  // The id of the row in hand, under which paytables() stores and machines() looks up.
  int game_ = 0;
  std::string who_;  ///< "game N", which the faults name
  std::optional<std::set<int>> fireworks_;
  std::optional<std::set<int>> glows_;
  std::set<std::string> painters_;
  std::set<std::string> icons_;
  Keys motifs_;  ///< The painters and the icons, for a guess at a slip.
  std::size_t lines_ = 0;
  int topLevel_ = 0;  ///< None without the tables of levels and experience.
  std::set<int> madeFromEntries_;
  // Symbol ids by game, kept as text so that they compare directly with the words of a strip.
  std::map<int, std::set<std::string>> symbols_;
  std::map<int, std::vector<int>> tiers_;
};

}  // namespace

void checkGameRows(const Sources& sources, Errors& errors) {
  RowCheck(sources, errors).run();
}

}  // namespace bake
