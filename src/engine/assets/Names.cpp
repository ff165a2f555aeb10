#include "engine/assets/Names.h"

#include <algorithm>
#include <fstream>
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
  if (relative.empty() || relative.is_absolute() ||
      std::find(relative.begin(), relative.end(), "..") != relative.end())
    return std::nullopt;
  for (const auto& root : roots) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(root / relative, ignored)) return root / relative;
  }
  return std::nullopt;
}

bool looksLikeResource(std::string_view text) {
  constexpr std::string_view kEndings[] = {".png", ".jpg", ".fnt", ".plist", ".mp3"};
  return std::ranges::any_of(kEndings, [text](std::string_view ending) { return text.ends_with(ending); });
}

NameCheck::NameCheck(std::vector<std::filesystem::path> roots, const std::vector<std::string>& files)
    : roots_(std::move(roots)), files_(files.begin(), files.end()) {
  sheetOfFrame_ = parseFrameIndex(contentOf(findIn(roots_, kFrameIndex))).value_or(NameMap<std::string>{});
  for (const auto& [frame, sheet] : sheetOfFrame_) sheets_.insert(std::string(belowRoot(sheet)));
}

std::optional<MissingName> NameCheck::check(const std::string& file) const {
  const AssetKind kind = kindOf(file, sheets_);
  const auto content = [&] { return contentOf(findIn(roots_, file)); };
  std::optional<std::string> missing;
  switch (kind) {
    case AssetKind::Layout: missing = missingFromLayout(content()); break;
    case AssetKind::FrameIndex: missing = missingFromIndex(); break;
    case AssetKind::SpriteSheet: missing = missingFromSheet(file, content()); break;
    case AssetKind::Table: missing = missingFromTable(content()); break;
    case AssetKind::BitmapFont:
      if (const auto font = BitmapFont::parse(content()); font && !hasFile(besides(file, font->page())))
        missing = besides(file, font->page());
      break;
    case AssetKind::ParticleEffect:
      if (const auto effect = ParticleEffect::parse(content());
          effect && !effect->picture.empty() && !hasPicture(effect->picture))
        missing = effect->picture;
      break;
    default: break;
  }
  if (!missing) return std::nullopt;
  return MissingName{file, std::move(*missing)};
}

bool NameCheck::hasPicture(std::string_view name) const {
  return isFrameName(name) ? sheetOfFrame_.contains(name) : hasFile(name);
}

// The names as the layout's nodes and tracks load them when it is built.
std::optional<std::string> NameCheck::missingFromLayout(std::string_view content) const {
  const auto layout = LayoutData::parse(content);
  if (!layout) return std::nullopt;
  using Kind = NodeData::Kind;
  for (const NodeData& node : layout->nodes) {
    for (const std::string* picture : {&node.picture, &node.pressed, &node.disabled}) {
      if (!picture->empty() && !hasPicture(*picture)) return *picture;
    }
    if (node.kind == Kind::Label && !hasFile(node.font))
      return node.font.empty() ? "a label's font" : node.font;
    if (node.kind == Kind::Text || node.kind == Kind::Field) {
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
std::optional<std::string> NameCheck::missingFromIndex() const {
  NameMap<std::optional<SpriteSheet>> sheets;
  std::vector<std::string> frames;
  for (const auto& [frame, sheet] : sheetOfFrame_) frames.push_back(frame);
  std::ranges::sort(frames);
  for (const std::string& frame : frames) {
    const std::string& sheetPath = sheetOfFrame_.find(frame)->second;
    auto known = sheets.find(sheetPath);
    if (known == sheets.end())
      known = sheets.emplace(sheetPath, SpriteSheet::parse(contentOf(findIn(roots_, sheetPath)))).first;
    const std::optional<SpriteSheet>& sheet = known->second;
    if (!sheet || !sheet->frames.contains(frame)) return fmt::format("{} in {}", frame, sheetPath);
  }
  return std::nullopt;
}

std::optional<std::string> NameCheck::missingFromSheet(const std::string& file,
                                                       std::string_view content) const {
  const auto sheet = SpriteSheet::parse(content);
  if (!sheet) return std::nullopt;
  std::set<std::string, std::less<>> pages;
  for (const auto& [name, frame] : sheet->frames) {
    if (!frame.page.empty()) pages.insert(frame.page);
  }
  for (const std::string& page : pages) {
    if (!hasFile(besides(file, page))) return besides(file, page);
  }
  return std::nullopt;
}

// A table's text that ends as a resource does must be a frame, or the end of the path of one of the set's
// files, since the game puts the folder before it.
bool NameCheck::isMentioned(std::string_view text) const {
  text = belowRoot(text);
  if (sheetOfFrame_.contains(text) || files_.contains(text)) return true;
  const std::string tail = text.starts_with('/') ? std::string(text) : "/" + std::string(text);
  return std::ranges::any_of(files_, [&tail](const std::string& path) { return path.ends_with(tail); });
}

std::optional<std::string> NameCheck::missingFromTable(std::string_view content) const {
  const auto table = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
  std::vector<const nlohmann::json*> open{&table};
  while (!open.empty()) {
    const nlohmann::json& value = *open.back();
    open.pop_back();
    if (value.is_structured()) {
      for (const auto& member : value) open.push_back(&member);
    } else if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if (looksLikeResource(text) && !isMentioned(text)) return text;
    }
  }
  return std::nullopt;
}

}  // namespace engine
