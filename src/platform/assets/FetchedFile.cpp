/*
 * Writes each incoming piece to a draft and adds it to a running hash and byte count. The draft
 * gets its name only when count and digest both agree with the manifest entry. A failure to make
 * the folders is kept and stops every later step.
 */
#include "platform/assets/FetchedFile.h"

#include <array>
#include <fstream>

#include "platform/system/Files.h"

namespace platform {

// The folders are made before the writer gets its path, because made_ is declared ahead of writer_
// in the class.
FetchedFile::FetchedFile(const std::filesystem::path& file)
    : made_(makePrivateFolders(file.parent_path())), writer_(file) {}

bool FetchedFile::take(std::string_view piece) {
  if (made_ || !writer_.write(piece)) return false;
  hash_.add(piece);
  size_ += piece.size();
  return true;
}

std::optional<std::string> FetchedFile::finish(const Manifest::Asset& asset) {
  if (const std::error_code failed = error()) return failed.message();
  if (size_ != asset.size || hash_.digest() != asset.sha256) return "the file is not what the manifest says";
  if (const std::error_code error = writer_.finish()) return error.message();
  return std::nullopt;
}

bool copyIfItIs(const std::filesystem::path& from, const std::filesystem::path& to,
                const Manifest::Asset& asset) {
  std::ifstream stream(from, std::ios::binary);
  if (!stream) return false;
  FetchedFile copy(to);
  std::array<char, 65536> block{};
  // The last read usually comes up short and fails, so gcount tells whether it still brought
  // bytes.
  while (stream.read(block.data(), block.size()) || stream.gcount() > 0) {
    if (!copy.take({block.data(), static_cast<std::size_t>(stream.gcount())})) return false;
  }
  return !stream.bad() && !copy.finish(asset);
}

}  // namespace platform
