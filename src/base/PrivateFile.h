// Files that only their user may read, written whole: a crash or a power cut leaves either what the file held
// before or all that was written, never part of it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace base {

/// The system's word that a write found no room: no space left on the device, or none left to the user.
bool isNoRoom(std::error_code error);

/// Writes a draft beside `file` and puts it in the file's place. When it returns without an error, the file
/// and its name in the folder are on the disk. The folder must exist, and writers of one file take turns.
std::error_code writePrivateFile(const std::filesystem::path& file, std::string_view content);

/// The same for a file that comes in pieces. The draft goes if the writer ends before `finish`.
class PrivateFileWriter {
public:
  explicit PrivateFileWriter(std::filesystem::path file);
  PrivateFileWriter(const PrivateFileWriter&) = delete;
  PrivateFileWriter& operator=(const PrivateFileWriter&) = delete;
  ~PrivateFileWriter();

  /// False once anything has failed; the error tells what.
  bool write(std::string_view piece);
  std::error_code finish();
  std::error_code error() const { return error_; }

private:
  std::filesystem::path file_;
  std::filesystem::path draft_;
  int descriptor_ = -1;
  std::error_code error_;
};

/// A file renamed into `folder`, or made there, is only there for good once the folder is on the disk too.
std::error_code syncFolder(const std::filesystem::path& folder);

}  // namespace base
