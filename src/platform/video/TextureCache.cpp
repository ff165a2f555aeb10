/*
 * Textures are kept by path, and one counts as in use while a pointer to it is held outside the
 * map. Uses are dated by the count of trims, so textures last in use at the same trim are equally
 * old.
 */
#include "platform/video/TextureCache.h"

#include <algorithm>

namespace platform {
namespace {

std::filesystem::file_time_type timeWritten(const std::filesystem::path& file) {
  std::error_code ignored;
  // A failure gives the earliest time instead of throwing, so a texture whose file has since been
  // deleted no longer matches.
  return std::filesystem::last_write_time(file, ignored);
}

}  // namespace

std::shared_ptr<AtlasTexture> TextureCache::find(const std::filesystem::path& file) {
  const auto found = entries_.find(file.native());
  if (found == entries_.end() || found->second.written != timeWritten(file)) return nullptr;
  return found->second.texture;
}

void TextureCache::keep(const std::filesystem::path& file, std::shared_ptr<AtlasTexture> texture) {
  entries_[file.native()] = {std::move(texture), timeWritten(file), trims_};
}

std::size_t TextureCache::trim() {
  const std::size_t before = bytes();
  ++trims_;
  for (auto& [file, entry] : entries_) {
    if (entry.isInUse()) entry.lastUse = trims_;
  }
  // A screen that never drew a picture will not wait for it next time either.
  std::erase_if(entries_,
                [](const auto& kept) { return !kept.second.isInUse() && !kept.second.texture->isPlaced(); });
  while (bytes() > budget_ && dropOldest()) {
  }
  // A decoder may have added to a texture kept meanwhile.
  const std::size_t after = bytes();
  // The sums are unsigned: growth from 100 to 120 would wrap round to a huge number.
  return before > after ? before - after : 0;
}

bool TextureCache::dropOldest() {
  // False sorts before true, so an unused texture dated 7 comes ahead of one in use dated 3.
  const auto oldest = std::ranges::min_element(
      entries_, {}, [](const auto& kept) { return std::pair(kept.second.isInUse(), kept.second.lastUse); });
  if (oldest == entries_.end() || oldest->second.isInUse()) return false;
  entries_.erase(oldest);
  return true;
}

void TextureCache::showOn(ImageSize screen) {
  for (auto& [file, entry] : entries_) entry.texture->showOn(screen);
}

std::size_t TextureCache::bytes() const {
  std::size_t sum = 0;
  for (const auto& [file, entry] : entries_) sum += entry.texture->bytes();
  return sum;
}

}  // namespace platform
