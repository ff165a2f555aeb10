/*
 * Finds resources in a list of folders, and checks that the names written inside a resource lead
 * to something that exists. NameCheck reads the frame index once, when it is made; check then
 * sorts a file by its kind and hands its content to the search for that kind. Each search stops at
 * the first name that it cannot find. Content that does not parse yields no missing name, as
 * whether it reads is for readsAs to tell.
 */
#include "engine/assets/Names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BitmapFont.h"
#include "engine/assets/ParticleEffect.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/layout/LayoutData.h"
#include "engine/widgets/TextLabel.h"

namespace engine {
namespace {

// No file gives empty text, so callers can pass on the result of findIn without testing it.
std::string contentOf(const std::optional<std::filesystem::path>& file) {
  if (!file) return {};
  std::ostringstream content;
  content << std::ifstream(*file, std::ios::binary).rdbuf();
  return std::move(content).str();
}

}  // namespace

std::optional<std::filesystem::path> findIn(const std::vector<std::filesystem::path>& roots,
                                            std::string_view path) {
  const std::filesystem::path relative = belowRoot(path);
  // Joining an absolute path to a root would drop the root, and `..` would lead out of it. Only a
  // whole part is compared, so a name like `a..b.png` is still found.
  if (relative.empty() || relative.is_absolute() ||
      std::find(relative.begin(), relative.end(), "..") != relative.end())
    return std::nullopt;
  // The order of the roots decides: a file in an earlier one hides the file of the same path in
  // the later ones.
  for (const auto& root : roots) {
    // With an error code, a place that cannot be examined counts as not holding the file instead
    // of throwing.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(root / relative, ignored)) return root / relative;
  }
  return std::nullopt;
}

// Goes by the ending alone, in any case of its letters. It serves the table columns that are not
// listed, where nothing else tells a resource from plain words.
bool looksLikeResource(std::string_view text) {
  constexpr std::string_view kEndings[] = {".png", ".jpg", ".fnt", ".plist", ".mp3"};
  return std::ranges::any_of(kEndings, [text](std::string_view ending) {
    return text.size() >= ending.size() &&
           std::ranges::equal(text.substr(text.size() - ending.size()), ending, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  });
}

NameCheck::NameCheck(std::vector<std::filesystem::path> roots, std::vector<TableColumn> columns)
    : roots_(std::move(roots)), columns_(std::move(columns)) {
  // The index is looked up through the member, because the parameter has been moved from by now.
  sheetOfFrame_ = parseFrameIndex(contentOf(findIn(roots_, kFrameIndex))).value_or(NameMap<std::string>{});
  // The prefix is cut off here since kindOf looks sheets up by paths without `res/`; otherwise
  // they would pass for particle effects.
  for (const auto& [frame, sheet] : sheetOfFrame_) sheets_.insert(std::string(belowRoot(sheet)));
}

std::optional<MissingName> NameCheck::check(const std::string& file) const {
  const AssetKind kind = kindOf(file, sheets_);
  // Read on demand, so that kinds with no names inside, such as sounds and pictures, are never
  // loaded.
  const auto content = [&] { return contentOf(findIn(roots_, file)); };
  std::optional<std::string> missing;
  switch (kind) {
    case AssetKind::Layout: missing = missingFromLayout(content()); break;
    case AssetKind::FrameIndex: missing = missingFromIndex(); break;
    case AssetKind::SpriteSheet: missing = missingFromSheet(file, content()); break;
    case AssetKind::Table: missing = missingFromTable(file, content()); break;
    case AssetKind::BitmapFont:
      // The page is named relative to the description, so it is looked for in the same folder.
      if (const auto font = BitmapFont::parse(content()); font && !hasFile(besides(file, font->page())))
        missing = besides(file, font->page());
      break;
    case AssetKind::ParticleEffect:
      // An effect may do without a picture; only one that it names has to exist.
      if (const auto effect = ParticleEffect::parse(content());
          effect && !effect->picture.empty() && !hasPicture(effect->picture))
        missing = effect->picture;
      break;
    default: break;
  }
  if (!missing) return std::nullopt;
  return MissingName{file, std::move(*missing)};
}

// Follows the same rule as the method of this name in Assets, so that the check and the game agree
// on what exists.
bool NameCheck::hasPicture(std::string_view name) const {
  return isFrameName(name) ? sheetOfFrame_.contains(name) : hasFile(name);
}

// The names as the layout's nodes and tracks load them when it is built.
std::optional<std::string> NameCheck::missingFromLayout(std::string_view content) const {
  const auto layout = LayoutData::parse(content);
  if (!layout) return std::nullopt;
  using Kind = NodeData::Kind;
  for (const NodeData& node : layout->nodes) {
    // An empty picture name means that the node has none, and is passed over.
    for (const std::string* picture : {&node.picture, &node.pressed, &node.disabled}) {
      if (!picture->empty() && !hasPicture(*picture)) return *picture;
    }
    // A label has no font to fall back on. When its font is empty there is no name to report, so a
    // description takes its place.
    if (node.kind == Kind::Label && !hasFile(node.font))
      return node.font.empty() ? "a label's font" : node.font;
    if (node.kind == Kind::Text || node.kind == Kind::Field) {
      // Here an empty font is allowed and stands for the system font, which then has to exist
      // itself.
      const std::string_view font = node.font.empty() ? kSystemFont : std::string_view(node.font);
      if (!hasFile(font)) return std::string(font);
    }
    if (node.kind == Kind::Particles && !hasFile(node.file))
      return node.file.empty() ? "an effect" : node.file;
  }
  for (const std::string& picture : layout->pictures) {
    if (!picture.empty() && !hasPicture(picture)) return picture;
  }
  return std::nullopt;
}

// Each frame must be where the index says, in a sheet of the set that holds it; the sheet's own check finds
// its pages.
// A sheet at a time, so that only one is ever held.
std::optional<std::string> NameCheck::missingFromIndex() const {
  // Grouping by sheet lets each one be parsed once, however many frames it holds. The keys and
  // values are views into sheetOfFrame_, which does not change meanwhile.
  std::map<std::string_view, std::vector<std::string_view>> framesOfSheet;
  for (const auto& [frame, sheet] : sheetOfFrame_) framesOfSheet[sheet].push_back(frame);
  for (auto& [sheetPath, frames] : framesOfSheet) {
    // Sorted frames, in a map sorted by sheet, make the reported name independent of the order in
    // which the index is held.
    std::ranges::sort(frames);
    const std::optional<SpriteSheet> sheet = SpriteSheet::parse(contentOf(findIn(roots_, sheetPath)));
    for (const std::string_view frame : frames) {
      // If the sheet itself is absent or unreadable, its first frame is reported.
      if (!sheet || !sheet->frames.contains(frame)) return fmt::format("{} in {}", frame, sheetPath);
    }
  }
  return std::nullopt;
}

std::optional<std::string> NameCheck::missingFromSheet(const std::string& file,
                                                       std::string_view content) const {
  const auto sheet = SpriteSheet::parse(content);
  if (!sheet) return std::nullopt;
  // Many frames can share a page, so the set has each page looked up once, and in a fixed order.
  std::set<std::string, std::less<>> pages;
  for (const auto& [name, frame] : sheet->frames) {
    if (!frame.page.empty()) pages.insert(frame.page);
  }
  for (const std::string& page : pages) {
    if (!hasFile(besides(file, page))) return besides(file, page);
  }
  return std::nullopt;
}

namespace {

// Compares part by part between the dots, where `*` stands for exactly one part. The pattern
// `drops.*.icon` matches `drops.gold.icon`, but neither `drops.icon` nor `drops.a.b.icon`.
bool matches(std::string_view pattern, std::string_view column) {
  while (!pattern.empty() || !column.empty()) {
    // The minimum turns npos into the length, so the last part reaches to the end.
    const std::size_t patternDot = std::min(pattern.find('.'), pattern.size());
    const std::size_t columnDot = std::min(column.find('.'), column.size());
    const std::string_view wanted = pattern.substr(0, patternDot);
    // Either side running out before the other means a different depth and thus no match.
    if (wanted.empty() || column.empty() || (wanted != "*" && wanted != column.substr(0, columnDot)))
      return false;
    pattern.remove_prefix(std::min(patternDot + 1, pattern.size()));
    column.remove_prefix(std::min(columnDot + 1, column.size()));
  }
  return true;
}

}  // namespace

// The game puts a column's folder before each of its texts, whatever they end with, and finds the result
// as it stands: a frame by its name, a file by its path in the case that it is written in.
std::optional<std::string> NameCheck::missingFromText(std::string_view table, const std::string& column,
                                                      std::string_view text) const {
  // The first entry that matches decides, so the order of the columns matters when patterns
  // overlap. The table arrives without `res/`, and the entries are cut to the same form.
  const auto listed = std::ranges::find_if(columns_, [&](const TableColumn& each) {
    return belowRoot(each.table) == table && matches(each.column, column);
  });
  // In an unlisted column a text is checked only if it ends like a resource; other words pass.
  if (listed == columns_.end()) {
    if (!looksLikeResource(text) || hasPicture(text)) return std::nullopt;
    return std::string(text);
  }
  // The completions are checked as they come, without the folder, and all of them must exist.
  if (listed->completions) {
    for (std::string& name : listed->completions(text)) {
      if (!hasPicture(name)) return std::move(name);
    }
    return std::nullopt;
  }
  // An empty text in a listed column names nothing. Without this test the bare folder would be
  // looked up and reported.
  if (text.empty()) return std::nullopt;
  // Nothing is put between the two, so the folder must bring its own slash: `gres/items/` and
  // `sword.png` give `gres/items/sword.png`.
  std::string name = listed->folder + std::string(text);
  if (hasPicture(name)) return std::nullopt;
  return name;
}

std::optional<std::string> NameCheck::missingFromTable(const std::string& file,
                                                       std::string_view content) const {
  const auto table = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
  const std::string_view path = belowRoot(file);
  // Each value with the column that it stands in; a list adds nothing to the column.
  std::vector<std::pair<const nlohmann::json*, std::string>> open{{&table, ""}};
  // Walks the table with a stack of its own rather than by recursion. The last value added is
  // taken first, so the name returned need not be the first in the file. For
  // `{"a":[{"b":"x.png"}]}` the text is checked in the column `a.b`.
  while (!open.empty()) {
    // The pair is copied because pop_back destroys the entry, and adding members can move the
    // others. The pointers stay valid, as they lead into the parsed table.
    const auto [value, column] = open.back();
    open.pop_back();
    if (value->is_object()) {
      for (const auto& member : value->items())
        open.emplace_back(&member.value(), column.empty() ? member.key() : column + "." + member.key());
    } else if (value->is_array()) {
      for (const auto& member : *value) open.emplace_back(&member, column);
    } else if (value->is_string()) {
      if (auto missing = missingFromText(path, column, value->get_ref<const std::string&>())) return missing;
    }
  }
  return std::nullopt;
}

}  // namespace engine
