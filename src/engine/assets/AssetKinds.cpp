/*
 * Tells what a resource is from its path, and whether its text reads as that kind. The frame index
 * has to be parsed first, because the sheets that it names are what parts sprite sheets from
 * particle effects in kindOf. The kind then picks the parser in readsAs, which sees only the
 * content.
 */
#include "engine/assets/AssetKinds.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/BitmapFont.h"
#include "engine/assets/ParticleEffect.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/layout/LayoutData.h"

namespace engine {
namespace {

bool isTableRow(const nlohmann::json& row) {
  return row.is_object();
}

}  // namespace

std::optional<NameMap<std::string>> parseFrameIndex(std::string_view json) {
  const auto index = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!index.is_object()) return std::nullopt;
  NameMap<std::string> sheetOfFrame;
  for (const auto& entry : index.items()) {
    // An entry whose value is not a string is left out, and the rest of the index still counts.
    if (entry.value().is_string()) sheetOfFrame.emplace(entry.key(), entry.value());
  }
  return sheetOfFrame;
}

// The sheets must be given without `res/`, as they are compared with the path after that folder is
// cut off.
AssetKind kindOf(std::string_view path, const std::set<std::string, std::less<>>& sheets) {
  path = belowRoot(path);
  // Without a slash, rfind gives npos and adding 1 wraps it to 0, so a file at the top has an
  // empty folder.
  const std::string_view folder = path.substr(0, path.rfind('/') + 1);
  const auto endsWith = [path](std::string_view ending) {
    if (path.size() < ending.size()) return false;
    const std::string_view tail = path.substr(path.size() - ending.size());
    // Only the path's letters are lowered, so the endings passed in must be in lower case.
    return std::equal(tail.begin(), tail.end(), ending.begin(), ending.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (path == kFrameIndex) return AssetKind::FrameIndex;
  if (endsWith(".json")) {
    // The slash before `dat/` keeps a folder such as `mydat/` from counting as one of tables.
    return folder == "dat/" || folder.ends_with("/dat/") ? AssetKind::Table : AssetKind::Layout;
  }
  if (endsWith(".plist")) return sheets.contains(path) ? AssetKind::SpriteSheet : AssetKind::ParticleEffect;
  if (endsWith(".fnt")) return AssetKind::BitmapFont;
  if (endsWith(".png") || endsWith(".jpg")) return AssetKind::Picture;
  if (endsWith(".ttf")) return AssetKind::TrueTypeFont;
  if (endsWith(".mp3")) return AssetKind::Sound;
  return AssetKind::Other;
}

bool readsAs(AssetKind kind, std::string_view content) {
  switch (kind) {
    case AssetKind::Layout: return LayoutData::parse(content).has_value();
    case AssetKind::Table: {
      const auto rows = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
      // An empty list passes, since all_of holds when there are no rows.
      return rows.is_array() && std::ranges::all_of(rows, isTableRow);
    }
    case AssetKind::FrameIndex: return parseFrameIndex(content).has_value();
    case AssetKind::SpriteSheet: return SpriteSheet::parse(content).has_value();
    case AssetKind::ParticleEffect: return ParticleEffect::parse(content).has_value();
    case AssetKind::BitmapFont: return BitmapFont::parse(content).has_value();
    case AssetKind::Picture:
    case AssetKind::TrueTypeFont:
    case AssetKind::Sound:
    case AssetKind::Other: return true;
  }
  return false;
}

}  // namespace engine
