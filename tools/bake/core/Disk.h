// Whole files on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bake {

std::optional<std::string> readFile(const std::filesystem::path& path);

// Makes the folders, and never lets another process see half a file. Throws if it cannot write.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace bake
