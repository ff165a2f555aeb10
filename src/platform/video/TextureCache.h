// Keeps the textures that the game has let go of for as long as there is room, since the player goes back
// and forth between a few screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/video/AtlasTexture.h"

namespace platform {

class TextureCache {
public:
  /// The budget counts the textures in use too, but only the others are ever dropped.
  explicit TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  /// Null if the file is not kept, or has changed since.
  std::shared_ptr<AtlasTexture> find(const std::filesystem::path& file);
  void keep(const std::filesystem::path& file, std::shared_ptr<AtlasTexture> texture);
  /// Notes which textures are in use, and drops others until the budget is met. Tells what it dropped.
  std::size_t trim();
  /// Drops the texture that has gone unused the longest. False if all are in use.
  bool dropOldest();
  /// The screen has changed size.
  void showOn(ImageSize screen);

private:
  struct Entry {
    std::shared_ptr<AtlasTexture> texture;
    std::filesystem::file_time_type written;
    std::uint64_t lastUse = 0;

    bool isInUse() const { return texture.use_count() > 1; }
  };

  std::size_t bytes() const;

  std::size_t budget_;
  std::uint64_t trims_ = 0;  ///< The clock by which uses are dated.
  std::map<std::string, Entry> entries_;
};

}  // namespace platform
