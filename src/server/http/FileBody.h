// A file that a reply sends after its head. It is opened anew for each piece, so that a caller who reads
// slowly holds neither the file nor a descriptor, and a file that is replaced on the way ends the reply
// rather than mixing two versions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace server {

class FileBody {
public:
  /// Nothing where `path` is no regular file that can be read.
  static std::optional<FileBody> of(const std::filesystem::path& path);

  std::uint64_t size() const { return size_; }

  /// Fills `into` from `offset` on, and gives how much it read; nothing where the file is no longer the same.
  std::optional<std::size_t> read(std::uint64_t offset, std::span<char> into) const;

private:
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::int64_t changed_ = 0;  ///< In nanoseconds.
};

}  // namespace server
