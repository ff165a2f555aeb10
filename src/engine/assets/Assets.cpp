/*
 * Turns names into loaded resources, which are read at first use and then shared from caches. A
 * frame's name goes through the frame index to its sheet, and from there to the texture of the
 * sheet's page; a path goes straight to its file. A failed load is cached as a null pointer, so it
 * is not tried again before the next reload.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/BitmapFont.h"
#include "engine/assets/Names.h"
#include "engine/assets/ParticleEffect.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutData.h"
#include "engine/ports/AssetStore.h"

namespace engine {
namespace {

template <class Cache>
void dropUnused(Cache& cache) {
  // A count of 1 is the cache's own pointer, so nobody else holds the entry. A null pointer counts
  // 0, which keeps the remembered failures in place.
  std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace

std::string besides(std::string_view path, std::string_view fileName) {
  // The folder keeps its slash: `gres/ui.plist` and `ui.png` give `gres/ui.png`. For a path
  // without a slash the file name comes back alone.
  return std::string(path.substr(0, path.rfind('/') + 1)).append(fileName);
}

Assets::Assets(Renderer& renderer, const AssetStore& store) : renderer_(renderer), store_(store) {
  reload();
}

// The roots are renewed first because the frame index is looked up in them. The names in missing_
// stay, so one that was logged before is not logged again.
void Assets::reload() {
  roots_ = store_.roots();
  sheetOfFrame_.clear();
  textures_.clear();
  pictures_.clear();
  sheets_.clear();
  fonts_.clear();
  effects_.clear();
  layouts_.clear();

  // Asking with find first keeps an absent index from being logged as missing; frame names are
  // then simply unknown.
  if (!find(kFrameIndex)) return;
  sheetOfFrame_ = parseFrameIndex(read(kFrameIndex).value_or("")).value_or(NameMap<std::string>{});
}

std::optional<std::filesystem::path> Assets::find(std::string_view path) const {
  return findIn(roots_, path);
}

std::optional<std::filesystem::path> Assets::file(std::string_view path) {
  auto found = find(path);
  if (!found) reportMissing(path);
  return found;
}

std::optional<std::string> Assets::read(std::string_view path) {
  const auto found = file(path);
  if (!found) return std::nullopt;
  std::ostringstream content;
  content << std::ifstream(*found, std::ios::binary).rdbuf();
  return std::move(content).str();
}

void Assets::reportMissing(std::string_view name) {
  // The insertion tells whether the name is new, which limits the log to one line for each name.
  if (missing_.emplace(name).second) log("missing or unreadable resource: {}", name);
}

bool Assets::hasPicture(std::string_view name) const {
  return isFrameName(name) ? sheetOfFrame_.contains(name) : find(name).has_value();
}

template <class T>
std::shared_ptr<const T> Assets::parsed(Cache<T>& cache, std::string_view path) {
  // The key leaves out `res/`, so both spellings of a path share one entry. A null entry counts as
  // known too and is returned without another read.
  if (const auto known = cache.find(belowRoot(path)); known != cache.end()) return known->second;
  // A file that is not found is parsed as empty text. If read has already reported the path, the
  // second report adds nothing to the set and logs nothing.
  std::optional<T> value = T::parse(read(path).value_or(""));
  if (!value) reportMissing(path);
  return cache[std::string(belowRoot(path))] = value ? std::make_shared<const T>(std::move(*value)) : nullptr;
}

std::shared_ptr<const BitmapFont> Assets::font(std::string_view path) {
  return parsed(fonts_, path);
}

std::shared_ptr<const ParticleEffect> Assets::particles(std::string_view path) {
  return parsed(effects_, path);
}

namespace {

std::string layoutFile(std::string_view name) {
  std::string path(name);
  // The name `res.gres.KickBox` becomes `res/gres/KickBox.json`. Every dot turns into a slash, so
  // the ending is added afterwards.
  std::ranges::replace(path, '.', '/');
  return path + ".json";
}

}  // namespace

bool Assets::hasLayout(std::string_view name) const {
  return find(layoutFile(name)).has_value();
}

bool Assets::isFromUpdate(std::string_view layout) const {
  const auto found = find(layoutFile(layout));
  // The update's folder is the first root. It is compared only after usesUpdate has made sure that
  // there is more than one.
  return usesUpdate() && found && found->parent_path().string().starts_with(roots_.front().string());
}

std::shared_ptr<const LayoutData> Assets::layout(std::string_view name) {
  return parsed(layouts_, layoutFile(name));
}

std::shared_ptr<Texture> Assets::texture(std::string_view path) {
  if (const auto known = textures_.find(belowRoot(path)); known != textures_.end()) return known->second;
  const auto found = find(path);
  std::shared_ptr<Texture> loaded = found ? renderer_.loadTexture(*found) : nullptr;
  if (!loaded) reportMissing(path);
  return textures_[std::string(belowRoot(path))] = std::move(loaded);
}

std::shared_ptr<const Picture> Assets::picture(std::string_view name) {
  // The key is the name as given, so `res/a.png` and `a.png` make two pictures, but they share one
  // texture.
  if (const auto known = pictures_.find(name); known != pictures_.end()) return known->second;
  std::optional<Picture> loaded = loadPicture(name);
  if (!loaded) reportMissing(name);
  return pictures_[std::string(name)] =
             loaded ? std::make_shared<const Picture>(std::move(*loaded)) : nullptr;
}

std::optional<Picture> Assets::loadPicture(std::string_view name) {
  if (!isFrameName(name)) {
    auto whole = texture(name);
    if (!whole) return std::nullopt;
    return Picture::whole(std::string(name), std::move(whole));
  }

  // A frame that the index lacks is not searched for in the sheets. One that is indexed must also
  // be in the sheet itself, since its area comes from there.
  const auto indexed = sheetOfFrame_.find(name);
  if (indexed == sheetOfFrame_.end()) return std::nullopt;
  const std::string& sheetPath = indexed->second;
  const auto sheet = parsed(sheets_, sheetPath);
  if (!sheet || !sheet->frames.contains(name)) return std::nullopt;
  const SpriteSheet::Frame& frame = sheet->frames.find(name)->second;
  return frame.picture(std::string(name),
                       frame.page.empty() ? nullptr : texture(besides(sheetPath, frame.page)));
}

std::optional<Picture> Assets::renderText(std::string_view font, float size, std::string text,
                                          float wrapWidth, Align align, bool colourGlyphs) {
  const auto found = file(font);
  if (!found) return std::nullopt;
  // The renderer takes whole pixels, so points are scaled and then rounded: at 2 pixels to the
  // point, 12.3 points become 25 pixels.
  const auto pixels = [](float points) { return static_cast<int>(std::lround(points * kPixelsPerPoint)); };
  // The result goes into no cache, so each call renders the text anew and the caller owns the only
  // picture of it.
  std::shared_ptr<Texture> rendered =
      renderer_.renderText({*found, pixels(size), std::move(text), pixels(wrapWidth), align, colourGlyphs});
  if (!rendered) return std::nullopt;
  return Picture::whole({}, std::move(rendered));
}

// The textures stay cached, so a frame that is asked for again is rebuilt from its sheet without
// loading the image.
void Assets::dropUnusedFrames() {
  dropUnused(pictures_);
}

void Assets::dropUnusedTextures() {
  // A picture that the last scene still held when the frames were dropped would keep its texture.
  dropUnused(pictures_);
  // Has to follow the pictures: only when they are gone can a texture's count fall to the cache's
  // own 1.
  dropUnused(textures_);
}

}  // namespace engine
