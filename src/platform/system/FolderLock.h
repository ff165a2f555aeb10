// Keeps other running copies of the game out of a folder for as long as it lives.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

class FolderLock {
public:
  enum class IfTaken { Wait, Fail };

  /// Makes the folder, and its missing parents, only the user's, if it is missing.
  FolderLock(const std::filesystem::path& folder, IfTaken ifTaken);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  std::error_code error() const { return error_; }

private:
  int descriptor_ = -1;
  std::error_code error_;
};

}  // namespace platform
