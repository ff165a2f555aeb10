/*
 * Reads a whole file into a string, and writes one by way of a draft that is renamed into place. A
 * failed read gives an empty optional, a failed write an exception.
 */
#include "bake/core/Disk.h"

#include <fstream>

#include <fmt/core.h>
#include <unistd.h>

namespace bake {

std::optional<std::string> readFile(const std::filesystem::path& path) {
  // Opened at its end, so that `tellg` gives the size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file || !std::filesystem::is_regular_file(path)) return std::nullopt;
  std::string bytes(size_t(file.tellg()), '\0');
  if (!file.seekg(0).read(bytes.data(), std::streamsize(bytes.size()))) return std::nullopt;
  return bytes;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // The thread id keeps two threads that write the same path from sharing a draft. The draft lies
  // beside its target, so the rename stays within one folder.
  const std::string draft = fmt::format("{}.{}.draft", path.string(), gettid());
  std::ofstream file(draft, std::ios::binary);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes what is left, so a full disk is noticed before the rename.
  file.close();
  if (!file) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
  std::filesystem::rename(draft, path);
}

}  // namespace bake
