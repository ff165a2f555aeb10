// Whole files, read and written so that a crash never leaves half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

std::optional<std::string> readFile(const std::filesystem::path& file);

/// Afterwards the file holds either all of `content` or what it held before, whatever happens to the
/// process or the machine meanwhile. Missing folders are made; only the user may read the file.
std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace platform
