// Whole files, read and written so that a crash never leaves half of one, and kept from other users.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

/// Why a file that is there is not read, beside what the system says.
enum class FileError { NotAPlainFile = 1, TooLarge };
std::error_code make_error_code(FileError error);

/// Nothing where the file cannot be read; `error` then says why, `no_such_file_or_directory` where it is
/// absent. Only a plain file is opened, so that a pipe or a device can neither hold the caller up nor feed it
/// without end; a link to one is followed. Of one larger than `largest` nothing is read.
std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code* error = nullptr,
                                    std::size_t largest = std::numeric_limits<std::size_t>::max());

/// The file that `file` names once the links that it is are followed, whether or not that file is there;
/// `file` itself where it is no link, or where its links go round in a circle.
std::filesystem::path linkedFile(const std::filesystem::path& file);

/// Afterwards the file holds either all of `content` or what it held before, whatever happens to the
/// process or the machine meanwhile. Missing folders are made; only the user may read the file.
std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view content);

/// Makes the folder and any missing parents, only the user's to enter. Folders that exist are left as they
/// are.
std::error_code makePrivateFolders(const std::filesystem::path& folder);

/// Takes from a file or folder of the game's own what others may do with it, as older versions let them. Does
/// nothing to what is missing or belongs to someone else.
void keepPrivate(const std::filesystem::path& path);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileError> : std::true_type {};
