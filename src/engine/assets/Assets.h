// Finds the game's resources and caches what has been read from them.
//
// A path may begin with "res/" or not. A picture is named by a path, or by a frame's name, which has no "/".
// Whatever is missing or unreadable is logged once and comes back as nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameMap.h"
#include "engine/draw/Picture.h"

namespace engine {

class AssetStore;
class BitmapFont;
struct LayoutData;
struct ParticleEffect;
struct SpriteSheet;

class Assets {
public:
  Assets(Renderer& renderer, const AssetStore& store);

  /// Forgets everything and asks the store for its folders again, as after an update.
  void reload();

  std::optional<std::filesystem::path> file(std::string_view path);
  std::optional<std::string> read(std::string_view path);
  /// Asks without counting the picture as missing; for names that are made from what a server sent.
  bool hasPicture(std::string_view name) const;
  /// The same for a layout, by its dotted name.
  bool hasLayout(std::string_view name) const;
  /// Whether the folders read are an update's over the installed ones.
  bool usesUpdate() const { return roots_.size() > 1; }
  /// Whether the layout of this dotted name is read from the update.
  bool isFromUpdate(std::string_view layout) const;

  std::shared_ptr<const Picture> picture(std::string_view name);
  std::shared_ptr<const BitmapFont> font(std::string_view path);
  std::shared_ptr<const ParticleEffect> particles(std::string_view path);
  /// By its dotted name, such as "res.gres.KickBox".
  std::shared_ptr<const LayoutData> layout(std::string_view name);
  /// The size and the width are in points. The letters in white, or the glyphs in colour alone (`TextRun`).
  std::optional<Picture> renderText(std::string_view font, float size, std::string text, float wrapWidth,
                                    Align align, bool colourGlyphs = false);

  /// Both drop only what no node uses; it is loaded again when it is asked for.
  void dropUnusedFrames();
  void dropUnusedTextures();

  const std::set<std::string>& missing() const { return missing_; }
  void reportMissing(std::string_view name);

private:
  template <class T>
  using Cache = NameMap<std::shared_ptr<const T>>;

  std::optional<std::filesystem::path> find(std::string_view path) const;
  std::shared_ptr<Texture> texture(std::string_view path);
  std::optional<Picture> loadPicture(std::string_view name);
  template <class T>
  std::shared_ptr<const T> parsed(Cache<T>& cache, std::string_view path);

  Renderer& renderer_;
  const AssetStore& store_;
  std::vector<std::filesystem::path> roots_;
  NameMap<std::string> sheetOfFrame_;
  NameMap<std::shared_ptr<Texture>> textures_;
  Cache<Picture> pictures_;
  Cache<SpriteSheet> sheets_;
  Cache<BitmapFont> fonts_;
  Cache<ParticleEffect> effects_;
  Cache<LayoutData> layouts_;
  std::set<std::string> missing_;
};

/// The path of a file that lies in the same folder as another.
std::string besides(std::string_view path, std::string_view fileName);

}  // namespace engine
