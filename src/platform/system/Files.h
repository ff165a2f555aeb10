// Whole files, read and written so that a crash never leaves half of one, and kept from other users.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

/// Nothing where the file cannot be read; `error` then says why, `no_such_file_or_directory` where it is
/// absent.
std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code* error = nullptr);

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
