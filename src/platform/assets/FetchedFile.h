// A file of an update as it comes in: written to a draft beside its place and hashed on the way, so that no
// more than a piece of it is ever in memory, and put in its place only if it is what the manifest says.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/PrivateFile.h"
#include "platform/assets/Manifest.h"

namespace platform {

class FetchedFile {
public:
  /// Missing folders are made.
  explicit FetchedFile(const std::filesystem::path& file);

  /// One piece after the other, from any one thread; false once the draft cannot be written.
  bool take(std::string_view piece);
  /// Syncs the file and gives it its name, unless it is not `asset`; what failed, if anything.
  std::optional<std::string> finish(const Manifest::Asset& asset);
  /// Why the draft could not be written, once the pieces have come.
  std::error_code error() const { return made_ ? made_ : writer_.error(); }

private:
  std::error_code made_;
  base::PrivateFileWriter writer_;
  Sha256 hash_;
  std::size_t size_ = 0;
};

/// Copies the file, as a FetchedFile, if it is `asset`.
bool copyIfItIs(const std::filesystem::path& from, const std::filesystem::path& to,
                const Manifest::Asset& asset);

}  // namespace platform
