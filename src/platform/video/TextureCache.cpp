#include "platform/video/TextureCache.h"

#include <algorithm>

namespace platform {
namespace {

std::filesystem::file_time_type timeWritten(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::last_write_time(file, ignored);
}

}  // namespace

std::shared_ptr<AtlasTexture> TextureCache::find(const std::filesystem::path& file) {
  const auto found = mEntries.find(file.native());
  if (found == mEntries.end() || found->second.written != timeWritten(file)) return nullptr;
  return found->second.texture;
}

void TextureCache::keep(const std::filesystem::path& file, std::shared_ptr<AtlasTexture> texture) {
  mEntries[file.native()] = {std::move(texture), timeWritten(file), mTrims};
}

void TextureCache::trim() {
  ++mTrims;
  std::size_t bytes = 0;
  for (auto& [file, entry] : mEntries) {
    bytes += entry.texture->bytes();
    if (entry.texture.use_count() > 1) entry.lastUse = mTrims;
  }
  while (bytes > mBudget) {
    const auto oldest =
        std::ranges::min_element(mEntries, {}, [](const auto& e) { return e.second.lastUse; });
    if (oldest == mEntries.end() || oldest->second.lastUse == mTrims) return;
    // A decoder may have finished meanwhile.
    bytes -= std::min(bytes, oldest->second.texture->bytes());
    mEntries.erase(oldest);
  }
}

}  // namespace platform
